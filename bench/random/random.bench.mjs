// The long random run: random sequences of the editor's actions on the real
// editor page in Chromium, checked as tests/e2e/editor-random.test.mjs checks
// its short run, until at least the given number of actions has run. Prints
// the seed, the actions and sequences run and the time taken; on a fault, the
// failing sequence at once, then the shortest failing sequence fast-check
// finds within ten minutes.
//
//   node bench/random/random.bench.mjs [actions=10000] [seed=now] [sequence length=20]
import path from 'node:path';
import { openEditor, withoutPickers } from '../../tests/support/editor-page.mjs';
import { runRandomEditing } from '../../tests/support/editor-model.mjs';
import { nuCheckerErrors } from '../../tests/support/nu-checker.mjs';

const wanted = Number(process.argv[2] ?? 10000);
const firstSeed = Number(process.argv[3] ?? Date.now() % 2 ** 31);
const length = Number(process.argv[4] ?? 20);
// Sequences per seed; undoing and redoing everything at the end of each
// sequence counts among the actions run.
const perSeed = 10;
const SHRINK_TIME = 10 * 60 * 1000;

let actions = 0;
let sequences = 0;
let seed = firstSeed;
const started = Date.now();
const seconds = () => ((Date.now() - started) / 1000).toFixed(0);
console.log(`seed ${firstSeed}, at least ${wanted} actions in sequences of up to ${length}`);
const b = await openEditor({ before: withoutPickers });
const options = {
  runs: perSeed,
  actions: length,
  nuEvery: 10,
  nuCheck: nuCheckerErrors,
  outDir: path.join(b.outDir, 'random-bench'),
};
try {
  while (actions < wanted) {
    const result = await runRandomEditing(b, { ...options, seed });
    actions += result.actionsRun;
    sequences += result.sequencesRun;
    console.log(
      `seed ${seed}: ${result.sequencesRun} sequences, ${result.actionsRun} actions; ${actions} in ${seconds()} s`,
    );
    if (result.failed) {
      console.log(`FAULT with seed ${seed}:\n${result.report}\nLooking for the shortest failing sequence…`);
      const shortest = await runRandomEditing(b, {
        ...options,
        seed,
        replayPath: result.counterexamplePath,
        shrink: true,
        timeLimit: SHRINK_TIME,
      });
      console.log(shortest.failed ? `Shortest found:\n${shortest.report}` : 'The fault did not come back.');
      process.exitCode = 1;
      break;
    }
    seed += 1;
  }
} finally {
  await b.close();
}
console.log(
  `${actions} actions in ${sequences} sequences, ${seconds()} s, ` +
    `${process.exitCode ? 'a fault found' : 'no fault found'} (seeds ${firstSeed} to ${seed})`,
);
