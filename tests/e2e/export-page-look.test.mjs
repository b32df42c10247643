// What an exported page shows a visitor, in a real Chromium over the exported
// folder: no words or marks of the editor, and words in the tone of the
// background right behind them, a card's own before its section's. The
// readability check, which measures the same pages, agrees.
import '../support/dom.mjs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { openBrowser } from '../support/browser.mjs';
import { writeFileSet } from '../support/lighthouse.mjs';
import { exportFileSet } from '../../page/export/fileset.js';
import { buttons, section, siteOf, text } from '../fixtures/checks/readability.mjs';

const card = (id, children, props = {}) => ({ id, type: 'card', colSpan: 4, props: { children, ...props } });
const inCard = (element) => ({ ...element, colSpan: 12 });
const linked = (words) => text(`${words} and <a href="https://example.com">a link</a>`);

// An empty section, and cards of every tone: a light card and a bare one in
// a dark section, a dark card in a light one.
function tonesProject() {
  const cardWords = (id) => [inCard(linked(`Words in ${id}`)), inCard(buttons({ text: `Outline in ${id}` }))];
  return siteOf(
    [
      {
        id: 'home',
        name: 'Home',
        sections: [
          section('sec-empty', []),
          {
            ...section('sec-dark', []),
            background: { type: 'color', value: '#1d3557' },
            textTone: 'light',
            rows: [
              {
                id: 'row-dark',
                elements: [
                  card('card-light', cardWords('card-light'), { background: { type: 'color', value: '#fff3d6' } }),
                  card('card-bare', cardWords('card-bare')),
                  linked('Words in sec-dark'),
                ],
              },
            ],
          },
          {
            ...section('sec-light', []),
            rows: [
              {
                id: 'row-light',
                elements: [
                  card('card-dark', cardWords('card-dark'), {
                    background: { type: 'color', value: '#5a2e0e' },
                    textTone: 'light',
                  }),
                ],
              },
            ],
          },
        ],
      },
    ],
    { settings: { accent: '#8a4b00' } },
  );
}

let b;
let root;
before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'export-page-look-'));
  writeFileSet(root, await exportFileSet(tonesProject(), true));
  b = await openBrowser();
  await b.page.goto(pathToFileURL(path.join(root, 'index.html')).href);
});
after(async () => {
  await b?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

test('an exported page carries no editor words or marks, an empty section included', async () => {
  const found = await b.page.evaluate(() => ({
    empty: document.getElementById('sec-empty')?.innerHTML,
    words: ['Drag elements here', 'Drag things in here', 'Drop it here'].filter((w) =>
      document.body.innerText.includes(w),
    ),
    marks: document.querySelectorAll('[data-empty-target],[data-el-id],[data-section-id],.qm-empty-section').length,
  }));
  assert.deepEqual(found, { empty: '', words: [], marks: 0 });
});

test("a card's own background decides its words' tone; a card without one keeps its section's", async () => {
  const colours = await b.page.evaluate(() => {
    const look = (selector) => {
      const node = document.querySelector(selector);
      return node ? getComputedStyle(node).color : 'missing';
    };
    const of = (id) => ({
      words: look(`#${id} .qm-el-text`),
      link: look(`#${id} .qm-el-text a`),
      outline: look(`#${id} .qm-btn.style-secondary`),
    });
    const cardOf = (id) => [...document.querySelectorAll('.qm-el-card')].find((c) => c.textContent.includes(id));
    const cards = {};
    for (const id of ['card-light', 'card-bare', 'card-dark']) {
      cardOf(id).id = id;
      cards[id] = of(id);
    }
    return cards;
  });
  const white = 'rgb(255, 255, 255)';
  const ink = 'rgb(43, 41, 36)';
  const accent = 'rgb(138, 75, 0)';
  assert.deepEqual(colours, {
    'card-light': { words: ink, link: accent, outline: accent },
    'card-bare': { words: white, link: white, outline: white },
    'card-dark': { words: white, link: white, outline: white },
  });
});

test('the readability check finds every word readable', async () => {
  const page = await b.context.newPage();
  try {
    await page.goto(`${b.address}/tests/fixtures/editor/empty.html`);
    const found = await page.evaluate(async (project) => {
      const { readabilityFindings } = await import('/page/checks/readability.js');
      const { exportedPages } = await import('/page/export/dialog.js');
      const pages = await exportedPages(project);
      try {
        const { contrast } = await readabilityFindings(project, { documentFor: pages.documentFor });
        return contrast.map((f) => f.words);
      } finally {
        pages.release();
      }
    }, tonesProject());
    assert.deepEqual(found, []);
  } finally {
    await page.close();
  }
});
