// The checks before export in the editor's export dialog, in a plain Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openEditor, openProject } from '../support/editor-page.mjs';
import { seriousViolations } from '../support/axe.mjs';
import { blankProject } from '../../page/model/factories.js';
import { TEMPLATES, buildTemplateProject } from '../../page/model/templates.js';
import { pngPicture } from '../fixtures/export/every-feature.mjs';

const section = (id, elements, sectionType = 'custom') => ({
  id,
  sectionType,
  background: { type: 'color', value: '#ffffff' },
  rows: [{ id: `row-${id}`, elements }],
});
const unlinked = (id) => ({ id, type: 'button', colSpan: 12, props: { text: 'Book a table', link: '' } });

// Two pages and a shared footer with a few things worth fixing.
function projectWithFindings() {
  const p = blankProject();
  Object.assign(p.site.settings, { siteName: "Your Café's Name", description: '', siteUrl: '' });
  const photo = {
    id: 'el-photo',
    type: 'image',
    colSpan: 12,
    props: { src: pngPicture(8, 8, [200, 0, 0], [0, 0, 200]), alt: ' ' },
  };
  p.site.pages = [
    { id: 'home', name: 'Home', sections: [section('sec-home', [photo])] },
    { id: 'pg-menu', name: '<b>Menu</b>', sections: [section('sec-menu', [unlinked('el-1')])] },
  ];
  p.site.footer = section('sec-foot', [unlinked('el-2')], 'footer');
  return p;
}

async function dialogFindings(page) {
  await page.click('#btnExport');
  await page.waitForSelector('#exportDialog[open]');
  // The readability check adds what it finds once it ends.
  await page.waitForFunction(() => document.getElementById('exportChecking').hidden, null, { timeout: 120000 });
  return page.evaluate(() => {
    const warn = document.getElementById('exportWarn');
    return {
      hidden: warn.hidden,
      shown: warn.getBoundingClientRect().height > 0,
      title: warn.querySelector('b')?.textContent,
      items: [...warn.querySelectorAll('ul > li')].map((li) => li.innerHTML),
      hint: warn.querySelector('.exportWarnHint')?.textContent,
    };
  });
}

test('the export dialog lists what is worth checking first, as plain text, and hides the list when all is well', async () => {
  const b = await openEditor();
  try {
    await openProject(b.page, projectWithFindings());
    const shown = await dialogFindings(b.page);
    assert.deepEqual(shown, {
      hidden: false,
      shown: true,
      title: 'Worth checking first',
      items: [
        "On the &lt;b&gt;Menu&lt;/b&gt; page and in the footer every page shares, 2 buttons have no link set. They won't go anywhere when clicked.",
        'On the Home page, 1 picture has no description. Screen readers and Google both rely on it.',
        'Your website is still named "Your Café\'s Name". That is what people will see in Google.',
        'No short description yet. Google will pick its own text for the grey line under your name.',
        "Your website's address is not filled in, so Facebook and WhatsApp may show your link without its picture. Type it under Website once your website is online, then export again.",
      ],
      hint: 'Click what is named here to fix it in the panel on the right. The name and description are there when nothing is selected.',
    });
    assert.deepEqual(await seriousViolations(b.page, '#exportDialog'), []);
    await b.page.click('#exportCancel');

    const clean = projectWithFindings();
    Object.assign(clean.site.settings, { siteName: 'Café Luna', description: 'Coffee.', siteUrl: 'cafe-luna.example' });
    clean.site.pages[1].description = 'What we serve.';
    clean.site.pages[0].sections[0].rows[0].elements[0].props.alt = 'Our counter';
    for (const s of [clean.site.pages[1].sections[0], clean.site.footer])
      s.rows[0].elements[0].props.link = '#sec-home';
    await openProject(b.page, clean);
    const none = await dialogFindings(b.page);
    assert.equal(none.hidden, true);
    assert.equal(none.shown, false);
    assert.deepEqual(none.items, []);
    await b.page.click('#exportCancel');

    // A template with its own name typed in and a page added: the texts that
    // still hold its sample words, a picture whose photo was taken out and an
    // empty section are named, page by page.
    const cafe = buildTemplateProject(TEMPLATES.find((t) => t.key === 'cafe'));
    Object.assign(cafe.site.settings, { siteName: 'Café Luna', description: 'Coffee.', siteUrl: 'cafe-luna.example' });
    const home = cafe.site.pages[0];
    home.name = 'Home';
    home.sections.find((s) => s.sectionType === 'gallery').rows[1].elements[0].props.src = '';
    const directions = home.sections.find((s) => s.sectionType === 'contact').rows[1].elements[0].props.children[2];
    directions.props.link = 'https://www.google.com/maps/dir/?api=1&destination=1%20Main%20Street';
    cafe.site.pages.push({
      id: 'pg-menu',
      name: 'Menu',
      description: 'What we serve.',
      sections: [section('sec-empty', [])],
    });
    await openProject(b.page, cafe);
    const template = await dialogFindings(b.page);
    assert.deepEqual(template.items, [
      'On the Home page, 1 picture has no photo yet, so your website shows a grey "Add a photo" box in its place. Double-click it to add a photo, or delete it.',
      'On the Menu page, 1 section is empty, so your website shows a blank band there. Add something to it, or delete it.',
      'On the Home page, 13 texts still hold the template\'s sample words, such as "Your Café\'s Name". Put your own words in their place before your website goes online.',
    ]);
    assert.deepEqual(await seriousViolations(b.page, '#exportDialog'), []);
    assert.deepEqual(b.errors, []);
  } finally {
    await b.close();
  }
});
