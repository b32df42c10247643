import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openBrowser } from '../support/browser.mjs';

async function openFixture(width, height = 900) {
  const b = await openBrowser({ width, height });
  await b.page.goto(`${b.address}/tests/fixtures/render/site.html`);
  await b.page.waitForFunction(() => window.fixtureReady === true);
  return b;
}

async function settle(page) {
  await page.evaluate(() => document.fonts.ready);
}

for (const width of [1280, 390]) {
  test(`the default project and the every-element project at ${width} pixels wide`, async () => {
    const b = await openFixture(width);
    try {
      for (const name of ['default', 'everyElement']) {
        await b.page.evaluate((n) => window.showCanvas(n, { selection: { kind: 'element', id: 'e3' } }), name);
        await settle(b.page);
        await b.page.screenshot({ path: path.join(b.outDir, `render-canvas-${name}-${width}.png`), fullPage: true });
        const canvas = await b.page.evaluate(() => {
          const c = document.getElementById('canvas');
          return {
            editing: c.classList.contains('editing'),
            accent: c.style.getPropertyValue('--qm-accent'),
            lang: c.lang,
            sections: c.querySelectorAll('section.qm-section').length,
          };
        });
        assert.equal(canvas.editing, true);
        assert.ok(canvas.sections >= 2);
        await b.page.evaluate((n) => window.showExport(n), name);
        await settle(b.page);
        await b.page.screenshot({ path: path.join(b.outDir, `render-export-${name}-${width}.png`), fullPage: true });
        // Nothing sticks out sideways at either width.
        const overflow = await b.page.evaluate(
          () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
        );
        assert.ok(overflow <= 0, `${name} overflows by ${overflow}px`);
        await b.page.goto(`${b.address}/tests/fixtures/render/site.html`);
        await b.page.waitForFunction(() => window.fixtureReady === true);
      }
      assert.deepEqual(b.errors, []);
    } finally {
      await b.close();
    }
  });
}

test('the phone rules switch between 600 and 601 pixels', async () => {
  const b = await openFixture(601);
  try {
    await b.page.evaluate(() => window.showExport('everyElement'));
    const measure = () =>
      b.page.evaluate(() => {
        const cell = document.querySelector('.qm-el-image');
        const row = cell.parentElement;
        return {
          full: Math.abs(cell.getBoundingClientRect().width - row.getBoundingClientRect().width) < 1,
          menuButton: getComputedStyle(document.querySelector('.qm-menu-open')).display,
          links: getComputedStyle(document.querySelector('.qm-nav-links')).display,
          rowGap: getComputedStyle(row).columnGap,
        };
      });
    assert.deepEqual(await measure(), { full: false, menuButton: 'none', links: 'flex', rowGap: '24px' });
    await b.page.setViewportSize({ width: 600, height: 900 });
    assert.deepEqual(await measure(), { full: true, menuButton: 'block', links: 'none', rowGap: '16px' });
    // The Menu button opens the links without any script, and Close hides them again.
    await b.page.click('.qm-menu-open');
    assert.equal(
      await b.page.evaluate(() => getComputedStyle(document.querySelector('.qm-nav-links')).display),
      'flex',
    );
    assert.equal(await b.page.evaluate(() => window.scrollY), 0, 'opening the menu does not scroll');
    await b.page.screenshot({ path: path.join(b.outDir, 'render-export-menu-open-600.png') });
    await b.page.click('.qm-menu-close');
    assert.equal(
      await b.page.evaluate(() => getComputedStyle(document.querySelector('.qm-nav-links')).display),
      'none',
    );
    // An image without a picture and without a shape of its own keeps its
    // grey box inside its column, padding and all.
    const spill = await b.page.evaluate(() => {
      const box = document.querySelector('.qm-el-image .placeholder');
      box.parentElement.className = 'qm-el-image fit-cover';
      const cell = box.parentElement.getBoundingClientRect();
      const drawn = box.getBoundingClientRect();
      return { left: drawn.left - cell.left, right: drawn.right - cell.right };
    });
    assert.deepEqual(spill, { left: 0, right: 0 });
  } finally {
    await b.close();
  }
});

test('the base sheet: heading bounds, the default button, section spacing', async () => {
  for (const [width, headingPx] of [
    [1280, 48],
    [390, 22],
  ]) {
    const b = await openFixture(width);
    try {
      await b.page.evaluate(() => window.showExport('default'));
      const look = await b.page.evaluate(() => {
        const style = (selector) => getComputedStyle(document.querySelector(selector));
        const plain = document.createElement('section');
        plain.className = 'qm-section';
        document.querySelector('.qm-site').append(plain);
        return {
          heading: style('.qm-el-text.variant-heading').fontSize,
          button: [style('.qm-btn.style-primary').backgroundColor, style('.qm-btn.style-primary').color],
          plain: [getComputedStyle(plain).paddingTop, getComputedStyle(plain).paddingBottom],
          family: style('.qm-site').fontFamily,
        };
      });
      assert.deepEqual(look, {
        heading: `${headingPx}px`,
        button: ['rgb(43, 106, 79)', 'rgb(255, 255, 255)'],
        plain: ['64px', '64px'],
        family: 'Georgia, "Times New Roman", serif',
      });
      assert.deepEqual(b.errors, []);
    } finally {
      await b.close();
    }
  }
});

test('every embedded face loads and draws ő, ș and € from its own font file', async () => {
  const b = await openFixture(800);
  try {
    await b.page.evaluate(() => window.showCanvas('default'));
    const faces = await b.page.evaluate(() => window.fontFaces);
    assert.equal(faces.length, 32);
    const client = await b.context.newCDPSession(b.page);
    await client.send('DOM.enable');
    await client.send('CSS.enable');
    for (const face of faces) {
      const weight = face.weight[1];
      const loaded = await b.page.evaluate(
        async ({ family, style, w }) => {
          const found = await document.fonts.load(`${style} ${w} 32px "${family}"`, 'őș€');
          const probe = document.createElement('p');
          probe.id = 'probe';
          probe.style.cssText = `font-family:"${family}";font-style:${style};font-weight:${w};font-size:32px`;
          probe.textContent = 'őș€';
          document.getElementById('probe')?.remove();
          document.body.append(probe);
          return found.map((f) => [f.family, f.status]);
        },
        { family: face.family, style: face.style, w: weight },
      );
      assert.ok(
        loaded.some(([family, status]) => family === face.family && status === 'loaded'),
        `${face.family} ${face.style} ${weight}: ${JSON.stringify(loaded)}`,
      );
      const { root } = await client.send('DOM.getDocument');
      const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#probe' });
      const { fonts } = await client.send('CSS.getPlatformFontsForNode', { nodeId });
      assert.deepEqual(
        fonts.map((f) => [f.isCustomFont, f.glyphCount]),
        [[true, 3]],
        `${face.family} ${face.style}: ${JSON.stringify(fonts)}`,
      );
    }
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});

test('a canvas redraw keeps the site variables, language and generated rules up to date', async () => {
  const b = await openFixture(1000);
  try {
    const site = (settings) => ({
      site: {
        settings,
        pages: [
          {
            id: 'p',
            sections: [
              {
                id: 's',
                rows: [{ id: 'r', elements: [{ id: 't', type: 'text', props: { text: 'Szia', font: 'inter' } }] }],
              },
            ],
          },
        ],
      },
    });
    const look = () =>
      b.page.evaluate(() => {
        const c = document.getElementById('canvas');
        const rules = document.getElementById('fontRules');
        window.rulesNode ??= rules.firstChild;
        return {
          accent: c.style.getPropertyValue('--qm-accent'),
          button: c.style.getPropertyValue('--qm-button'),
          ink: c.style.getPropertyValue('--qm-btn-ink'),
          lang: c.lang,
          editing: c.classList.contains('editing'),
          hooks: Boolean(c.querySelector('[data-el-id]')),
          sameRulesNode: rules.firstChild === window.rulesNode,
          shapes: document.getElementById('shapeRules').textContent,
        };
      });
    await b.page.evaluate(
      (p) => window.renderProject(p),
      site({ accent: '#1D4ED8', buttonColor: '#ffe08a', lang: 'hu', buttonShape: 'pill' }),
    );
    assert.deepEqual(await look(), {
      accent: '#1D4ED8',
      button: '#ffe08a',
      ink: '#2b2924',
      lang: 'hu',
      editing: true,
      hooks: true,
      sameRulesNode: true,
      shapes: '#canvas .qm-btn{border-radius:999px;}\n',
    });
    // The same font rules leave their style element alone; dropped variables are removed.
    await b.page.evaluate((p) => window.renderProject(p, { preview: true }), site({ lang: 'xx' }));
    assert.deepEqual(await look(), {
      accent: '#2b6a4f',
      button: '',
      ink: '',
      lang: 'en',
      editing: false,
      hooks: false,
      sameRulesNode: true,
      shapes: '',
    });
    assert.equal(
      await b.page.evaluate(() => document.querySelectorAll('#fontFaces, #fontRules, #shapeRules').length),
      3,
    );
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});
