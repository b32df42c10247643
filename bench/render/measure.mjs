// Timing helper shared by the Node and the browser halves of the benchmark.

// `{median, best}` milliseconds per call of `fn`, from `runs` samples taken
// after `warm` unmeasured calls. Each sample times `repeat` calls in a row,
// so costs below the browser's timer step (0.1 ms) still show. The best
// sample shows the cost on a quiet machine; the median includes the pauses
// of a busy one.
export function timeIt(fn, runs = 30, warm = 5, repeat = 1) {
  for (let i = 0; i < warm; i++) fn();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    for (let j = 0; j < repeat; j++) fn();
    times.push((performance.now() - start) / repeat);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], best: times[0] };
}
