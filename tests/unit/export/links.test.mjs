import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { exportFileSet } from '../../../page/export/fileset.js';
import { buildLink, textLinkFromTyped } from '../../../page/model/links.js';
import { chooseLinkKind, linkToPage, setLinkValue } from '../../../page/model/link-edits.js';
import { changeTextLink, setTextLinkLook } from '../../../page/model/text-links.js';
import { linksProject } from '../../fixtures/editor/links.mjs';

// A button of every kind, made as the link block makes them.
const BUTTONS = [
  ['web', 'harbourbakery.hu', 'https://harbourbakery.hu', false],
  ['phone', '+36 (1) 234-5678', 'tel:+3612345678', false],
  ['whatsapp', '06 20 123 4567', 'https://wa.me/36201234567', true],
  ['email', 'hello@harbour.hu', 'mailto:hello@harbour.hu', false],
  [
    'directions',
    'Fő utca 12, Budapest',
    `https://www.google.com/maps/dir/?api=1&destination=${encodeURIComponent('Fő utca 12, Budapest')}`,
    true,
  ],
];

function builtProject() {
  const project = linksProject();
  const home = project.site.pages[0];
  const row = home.sections[1].rows[0];
  row.elements = BUTTONS.map(([kind, typed], i) => {
    const props = { text: kind, link: '', style: 'primary' };
    chooseLinkKind(props, kind);
    setLinkValue(props, buildLink(kind, typed));
    return { id: `b-${i}`, type: 'button', colSpan: 2, props };
  });
  const toAbout = { text: 'About', style: 'primary' };
  chooseLinkKind(toAbout, 'section');
  linkToPage(toAbout, 'about');
  const toStory = { text: 'Story', style: 'primary' };
  chooseLinkKind(toStory, 'section');
  setLinkValue(toStory, '#sec-story');
  const gone = { text: 'Gone', style: 'primary', link: 'page:gone', linkKind: 'section' };
  const goneSection = { text: 'Gone section', style: 'primary', link: '#sec-deleted', linkKind: 'section' };
  row.elements.push(
    ...[toAbout, toStory, gone, goneSection].map((props, i) => ({ id: `s-${i}`, type: 'button', colSpan: 2, props })),
  );
  // Text links as the dialog makes them: a typed address, a page, a section with a look of its own.
  const text = home.sections[1].rows[2].elements[0].props;
  text.text = changeTextLink(text.text, 0, textLinkFromTyped('javascript:alert(1)'));
  text.text = setTextLinkLook(changeTextLink(text.text, 2, '#sec-team'), 2, { color: '#8f3b2d' });
  return project;
}

test('an exported site writes working hrefs for links of every kind', async () => {
  const files = await exportFileSet(builtProject(), false);
  const page = (name) => new JSDOM(files.find((f) => f.name === name).data).window.document;
  const home = page('index.html');
  const hrefOf = (text) => [...home.querySelectorAll('main a, body a')].find((a) => a.textContent.trim() === text);
  for (const [kind, , href, newTab] of BUTTONS) {
    const a = hrefOf(kind);
    assert.ok(a, kind);
    assert.equal(a.getAttribute('href'), href, kind);
    assert.equal(a.getAttribute('target') === '_blank', newTab, `${kind} new tab`);
  }
  const about = files.find((f) => f.name !== 'index.html' && f.name.endsWith('.html')).name;
  assert.equal(about, 'about-us.html');
  assert.equal(hrefOf('About').getAttribute('href'), 'about-us.html');
  assert.equal(hrefOf('Story').getAttribute('href'), 'about-us.html#sec-story');
  assert.equal(hrefOf('Gone').getAttribute('href'), '#', 'a deleted page leads nowhere');
  assert.equal(hrefOf('Gone section').getAttribute('href'), '#', 'a deleted section leads nowhere');
  assert.equal(hrefOf('us').getAttribute('href'), 'https://javascript:alert(1)', 'typed text never becomes a script');
  assert.equal(hrefOf('the team').getAttribute('href'), 'about-us.html');
  const team = hrefOf('our story');
  assert.equal(team.getAttribute('href'), 'about-us.html#sec-team');
  assert.equal(team.getAttribute('data-color'), '#8f3b2d');
  assert.ok(page('about-us.html').getElementById('sec-team'), 'the anchor is on the page it names');
});
