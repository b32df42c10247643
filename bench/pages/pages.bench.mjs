// Pages benchmark: in Chromium, a site of 100 pages with 10 sections each;
// the time to add, copy and delete a page and to switch pages, each from the
// action to the end of the layout it causes (canvas redrawn, tab strip and
// panel rebuilt, the Pages group open), as medians, beside the same on a
// site of 2 pages.
//
//   node bench/pages/pages.bench.mjs [runs]
import { openEditor, openProject } from '../../tests/support/editor-page.mjs';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';

const runs = Number(process.argv[2] || 9);
const GOAL_MS = 50;

let next = 0;
// A copy of `value` with every id made new.
function renewIds(value) {
  if (Array.isArray(value)) return value.map(renewIds);
  if (!value || typeof value !== 'object') return value;
  const out = {};
  for (const [key, item] of Object.entries(value)) {
    out[key] = key === 'id' && typeof item === 'string' ? `${item}-b${++next}` : renewIds(item);
  }
  return out;
}

function site(pageCount) {
  const project = buildTemplateProject(TEMPLATES[0]);
  const own = project.site.pages[0].sections.filter((s) => s.sectionType !== 'footer');
  const sections = () => Array.from({ length: 10 }, (_, i) => renewIds(own[i % own.length]));
  project.site.pages = Array.from({ length: pageCount }, (_, i) => ({
    id: `p${i}`,
    name: i === 0 ? 'Home' : `Page ${i + 1}`,
    inNav: i < 8,
    navLabel: i === 0 ? 'Home' : `Page ${i + 1}`,
    sections: sections(),
  }));
  return project;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const b = await openEditor({ width: 1500, height: 1000 });
const { page } = b;

// One operation, timed in the page from its start to the end of the style
// and layout it causes.
const measure = (what) =>
  page.evaluate(async (what) => {
    const { editor } = await import('/page/editor/state.js');
    const { runAction } = await import('/page/editor/actions.js');
    const { switchPage } = await import('/page/editor/pages/switch-page.js');
    const pages = () => editor.project.site.pages;
    const middle = pages()[Math.floor(pages().length / 2)].id;
    const steps = {
      add: () => runAction('addPage'),
      copy: () => runAction('copyPage', { id: middle }),
      delete: () => runAction('deletePage', { id: pages()[pages().length - 1].id }),
      switch: () => switchPage(editor.currentPageId === middle ? pages()[1].id : middle),
    };
    const start = performance.now();
    steps[what]();
    void document.body.offsetHeight;
    return performance.now() - start;
  }, what);

const results = [];
for (const pageCount of [100, 2]) {
  await openProject(page, site(pageCount));
  await page.evaluate(async () => {
    (await import('/page/editor/panel/panel-state.js')).panelState.open.pages = true;
    (await import('/page/editor/panel/panel.js')).renderPanel();
  });
  const times = { add: [], copy: [], delete: [], switch: [] };
  for (let run = 0; run < runs; run++) {
    // Add then delete, copy then delete: the site keeps its size.
    times.add.push(await measure('add'));
    times.delete.push(await measure('delete'));
    times.copy.push(await measure('copy'));
    await measure('delete');
    times.switch.push(await measure('switch'));
  }
  results.push({ pageCount, medians: Object.fromEntries(Object.entries(times).map(([k, v]) => [k, median(v)])) });
}
await b.close();

const [big, small] = results;
console.log(`Pages: ${runs} runs each, medians in ms (aim: each within ${GOAL_MS} ms on 100 pages)`);
console.log('operation   100 pages   2 pages   ratio 100/2   share of aim');
for (const what of ['add', 'copy', 'delete', 'switch']) {
  const a = big.medians[what];
  const c = small.medians[what];
  console.log(
    `${what.padEnd(10)} ${a.toFixed(1).padStart(10)} ${c.toFixed(1).padStart(9)} ${(a / c).toFixed(2).padStart(13)} ${(a / GOAL_MS).toFixed(2).padStart(14)}`,
  );
}
