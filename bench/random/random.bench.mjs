// The long random run: random sequences of the editor's actions on the real
// editor page in Chromium, checked as tests/e2e/editor-random.test.mjs checks
// its short run, until at least the given number of actions has run. Prints
// the seed, the actions and sequences run and the time taken; on a fault,
// the shortest failing sequence fast-check finds (replay it with the seed and
// the printed path, or by hand with replaySequence).
//
//   node bench/random/random.bench.mjs [actions=10000] [seed=now] [sequence length=20]
import path from 'node:path';
import { openEditor, withoutPickers } from '../../tests/support/editor-page.mjs';
import { runRandomEditing } from '../../tests/support/editor-model.mjs';
import { nuCheckerErrors } from '../../tests/support/nu-checker.mjs';

const wanted = Number(process.argv[2] ?? 10000);
const firstSeed = Number(process.argv[3] ?? Date.now() % 2 ** 31);
const length = Number(process.argv[4] ?? 20);
// Undoing and redoing everything adds about as many actions again.
const perBatch = 10;

let actions = 0;
let sequences = 0;
let seed = firstSeed;
const started = Date.now();
console.log(`seed ${firstSeed}, at least ${wanted} actions in sequences of up to ${length}`);
const b = await openEditor({ before: withoutPickers });
try {
  while (actions < wanted) {
    const result = await runRandomEditing(b, {
      seed,
      runs: perBatch,
      actions: length,
      nuEvery: 10,
      nuCheck: nuCheckerErrors,
      outDir: path.join(b.outDir, 'random-bench'),
      shrink: true,
    });
    actions += result.actionsRun;
    sequences += result.sequencesRun;
    console.log(
      `seed ${seed}: ${result.sequencesRun} sequences, ${result.actionsRun} actions; ` +
        `${actions} actions in ${((Date.now() - started) / 1000).toFixed(0)} s so far`,
    );
    if (result.failed) {
      console.log(`FAULT with seed ${seed}:\n${result.report}`);
      process.exitCode = 1;
      break;
    }
    seed += 1;
  }
} finally {
  await b.close();
}
console.log(
  `${actions} actions in ${sequences} sequences, ${((Date.now() - started) / 1000).toFixed(0)} s, ` +
    `${process.exitCode ? 'a fault found' : 'no fault found'} (seeds ${firstSeed} to ${seed})`,
);
