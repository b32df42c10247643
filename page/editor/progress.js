// The progress line in the toolbar: what the editor is busy with (opening,
// saving or exporting a project) and a bar that moves. It is put on screen
// before the work starts, but fades in only after a moment, so quick work
// never flickers it; the bar's fill and its moving stripe are compositor
// animations, so they keep moving while the page computes.
const byId = (id) => document.getElementById(id);

// Work under way, newest last: the newest is shown.
const jobs = [];

function show() {
  const box = byId('progress');
  if (!box) return;
  const job = jobs[jobs.length - 1];
  if (!job) {
    box.hidden = true;
    box.removeAttribute('aria-valuenow');
    return;
  }
  byId('progressLabel').textContent = job.label;
  const known = job.fraction !== null;
  box.classList.toggle('indeterminate', !known);
  if (known) box.setAttribute('aria-valuenow', String(Math.round(job.fraction * 100)));
  else box.removeAttribute('aria-valuenow');
  byId('progressFill').style.transform = known ? `scaleX(${job.fraction})` : '';
  box.hidden = false;
}

// Resolves once the browser has had the chance to paint what changed; a page
// that is not being drawn (hidden) goes on after a short wait.
export function nextPaint() {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, 50);
    requestAnimationFrame(() =>
      setTimeout(() => {
        clearTimeout(timer);
        resolve();
      }, 0),
    );
  });
}

// Runs `work(advance)` with the progress line showing `label`; `advance(f)`
// moves the bar to the fraction `f` (0 to 1) and lets the page paint it.
// Before the first advance the bar only shows that work is going on.
// Answers what `work` answers.
export async function withProgress(label, work) {
  const job = { label, fraction: null };
  jobs.push(job);
  show();
  const advance = async (fraction) => {
    job.fraction = Math.min(1, Math.max(0, fraction));
    if (jobs[jobs.length - 1] === job) show();
    await nextPaint();
  };
  try {
    await nextPaint();
    return await work(advance);
  } finally {
    jobs.splice(jobs.indexOf(job), 1);
    show();
  }
}
