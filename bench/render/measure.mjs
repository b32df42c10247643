// Timing helper shared by the Node and the browser halves of the benchmark.

// `{median, best}` milliseconds of `runs` calls of `fn` after `warm`
// unmeasured calls. The best run shows the cost on a quiet machine; the
// median includes the pauses of a busy one.
export function timeIt(fn, runs = 30, warm = 5) {
  for (let i = 0; i < warm; i++) fn();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    fn();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], best: times[0] };
}
