// The readability check: every page rendered off-screen at desktop and at
// phone width, its words measured against what lies behind them, and its
// headings against the phone's width. It runs in small steps, one frame at a
// time, so the editor stays responsive meanwhile.
import { sectionsOfPage, sharedFooter } from '../model/walkers.js';
import { sitePages } from '../model/page-data.js';
import { headingTooWide, isHeading, releasePictures, textContrast } from './contrast.js';
import { renderOffscreen } from './offscreen.js';
import { FOOTER } from './places.js';
import { readabilityTexts } from './readability-texts.js';

// Desktop first; the phone width is the smaller.
export const WIDTHS = [1280, 390];
const PHONE = Math.min(...WIDTHS);
// The longest stretch of measuring before the page gets its turn again.
const STEP_MS = 8;

function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

// Measures one rendered page into the run's findings.
async function measure(frameDocument, width, context, run) {
  const { pageIndex, page, sections, footerId } = context;
  const found = [...frameDocument.querySelectorAll('.qm-section')];
  for (let sectionIndex = 0; sectionIndex < found.length; sectionIndex++) {
    const element = found[sectionIndex];
    const shared = footerId !== undefined && element.id === footerId;
    if (shared && pageIndex > 0) continue;
    const known = sections.get(element.id);
    const where = {
      section: known?.section ?? null,
      sectionIndex: known?.index ?? sectionIndex,
      page: shared ? FOOTER : page,
    };
    const texts = [...element.querySelectorAll('.qm-el-text, .qm-btn')];
    for (let position = 0; position < texts.length; position++) {
      if (performance.now() - run.since > STEP_MS) {
        await nextTask();
        if (!run.goOn()) return;
        run.since = performance.now();
      }
      const text = texts[position];
      const key = `${element.id}:${position}`;
      const order = pageIndex * 100000000 + sectionIndex * 10000 + position;
      if (width === PHONE && isHeading(text) && !run.width.has(key) && headingTooWide(text))
        run.width.set(key, { ...where, key, order, words: text.textContent });
      if (!run.contrast.has(key)) {
        const finding = await textContrast(text, run.pictures);
        if (finding) run.contrast.set(key, { ...where, ...finding, key, order });
      }
    }
  }
}

// Every readability finding of `project`: `{contrast, width}`, each a list in
// no particular order, or null when the run was stopped. `documentFor(page)`
// gives (or promises) the document a visitor's browser would show for a
// page; `goOn()` says whether the run is still wanted.
export async function readabilityFindings(project, { documentFor, doc = document, goOn = () => true }) {
  const run = { contrast: new Map(), width: new Map(), pictures: new Map(), since: performance.now(), goOn };
  const footerId = sharedFooter(project)?.id;
  try {
    for (const [pageIndex, page] of sitePages(project).entries()) {
      const sections = new Map();
      sectionsOfPage(project, page).forEach((section, index) => {
        if (!sections.has(section.id)) sections.set(section.id, { section, index });
      });
      const html = await documentFor(page);
      for (const width of WIDTHS) {
        if (!goOn()) return null;
        const frame = await renderOffscreen(doc, width, html);
        try {
          const frameDocument = frame.contentDocument;
          if (!frameDocument) continue;
          // Laying the page out first asks for its fonts, so that waiting for
          // them waits for every face the page uses.
          frameDocument.documentElement.getBoundingClientRect();
          await frameDocument.fonts?.ready;
          run.since = performance.now();
          await measure(frameDocument, width, { pageIndex, page, sections, footerId }, run);
        } finally {
          frame.remove();
        }
      }
    }
  } finally {
    await releasePictures(run.pictures);
  }
  if (!goOn()) return null;
  return { contrast: [...run.contrast.values()], width: [...run.width.values()] };
}

// The readability findings as sentences; none when the run was stopped.
export async function readabilityCheck(project, options) {
  const found = await readabilityFindings(project, options);
  return found ? readabilityTexts(project, found.contrast, found.width) : [];
}
