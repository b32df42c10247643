import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  addExtraLink,
  removeExtraLink,
  removeLogo,
  setInMenu,
  showNavButton,
  writeExtraLink,
  writeLogo,
  writeMenuLabel,
  writeNav,
  writeNavBackground,
  writeNavButtonText,
  writeNavColour,
  writeSocialAddress,
} from '../../../page/model/menu-edits.js';
import { twoPageProject } from '../../fixtures/model/two-pages.mjs';

const LOGO = 'data:image/png;base64,iVBORw0KGgo=';
const nav = (project) => project.site.settings.nav;

test('a bar write fills in the defaults under the stored keys, and a write that changes nothing leaves no trace', () => {
  const project = twoPageProject();
  assert.equal(writeNav(project, 'nameSize', 'normal', 'normal'), false);
  assert.equal(writeNavBackground(project, 'white', '#ffffff'), false);
  assert.equal(removeLogo(project), false, 'no logo to remove');
  assert.equal(nav(project), undefined, 'nothing written');

  assert.equal(writeNav(project, 'nameSize', 'large', 'normal'), true);
  assert.deepEqual(nav(project), { enabled: false, sticky: true, nameSize: 'large' });
  project.site.settings.nav = { sticky: false, nameSize: 'large' };
  assert.equal(writeNav(project, 'nameSize', 'normal', 'normal'), true, 'the default removes the key');
  assert.deepEqual(nav(project), { enabled: false, sticky: false });
});

test('the bar fill: "own" starts at the colour the bar shows, a colour of its own sets both keys', () => {
  const project = twoPageProject();
  assert.equal(writeNavBackground(project, 'own', '#1d1d1d'), true);
  assert.deepEqual(nav(project), { enabled: false, sticky: true, bg: 'own', bgColor: '#1d1d1d' });
  assert.equal(writeNavBackground(project, 'own', '#ffffff'), false, 'already own: the colour stays');
  assert.equal(writeNavBackground(project, 'white', '#ffffff'), true);
  assert.equal(nav(project).bg, undefined);

  assert.equal(writeNavColour(project, '#aa3322'), true);
  assert.equal(nav(project).bg, 'own');
  assert.equal(nav(project).bgColor, '#aa3322');
  assert.equal(writeNavColour(project, '#aa3322'), false);
});

test('the logo and its look are removed together', () => {
  const project = twoPageProject();
  assert.equal(writeLogo(project, LOGO), true);
  writeNav(project, 'logoMode', 'only', '');
  writeNav(project, 'logoSize', 'large', 'medium');
  assert.equal(removeLogo(project), true);
  assert.deepEqual(nav(project), { enabled: false, sticky: true });
});

test('the call button gets its defaults when first shown and keeps its words when hidden', () => {
  const project = twoPageProject();
  assert.equal(showNavButton(project, false), true, 'a missing button is stored hidden');
  assert.deepEqual(nav(project).button, { text: 'Call us', linkKind: 'phone', link: '', show: false });
  assert.equal(showNavButton(project, true), true);
  assert.equal(writeNavButtonText(project, 'Book a table'), true);
  assert.equal(writeNavButtonText(project, 'Book a table'), false);
  assert.equal(showNavButton(project, true), false);
  assert.equal(showNavButton(project, false), true);
  assert.deepEqual(nav(project).button, { text: 'Book a table', linkKind: 'phone', link: '', show: false });

  // Stored keys win over the defaults.
  project.site.settings.nav.button = { text: 'Chat', link: 'https://wa.me/3620', linkKind: 'whatsapp' };
  showNavButton(project, true);
  assert.deepEqual(nav(project).button, { text: 'Chat', link: 'https://wa.me/3620', linkKind: 'whatsapp', show: true });
});

test('own links: at most four, words as typed, addresses built as web links, removing the last removes the list', () => {
  const project = twoPageProject();
  for (let i = 0; i < 4; i++) assert.equal(addExtraLink(project), true);
  assert.equal(addExtraLink(project), false, 'a fifth is refused');
  assert.equal(nav(project).extraLinks.length, 4);

  const cases = [
    { key: 'text', value: 'Shop', stored: { text: 'Shop', link: '' } },
    { key: 'link', value: 'shop.example.com', stored: { text: 'Shop', link: 'https://shop.example.com' } },
    { key: 'newTab', value: true, stored: { text: 'Shop', link: 'https://shop.example.com', newTab: true } },
    { key: 'newTab', value: false, stored: { text: 'Shop', link: 'https://shop.example.com' } },
    { key: 'link', value: '', stored: { text: 'Shop', link: '' } },
  ];
  for (const { key, value, stored } of cases) {
    writeExtraLink(project, 1, key, value);
    assert.deepEqual(nav(project).extraLinks[1], stored, `${key} = ${value}`);
  }
  assert.equal(writeExtraLink(project, 1, 'text', 'Shop'), false, 'the same words change nothing');
  assert.equal(writeExtraLink(project, 7, 'text', 'Gone'), false, 'no such link');

  assert.equal(removeExtraLink(project, 9), false, 'removing one that is not there does nothing');
  assert.equal(removeExtraLink(project, 1), true);
  assert.equal(nav(project).extraLinks.length, 3);
  while (nav(project).extraLinks) removeExtraLink(project, 0);
  assert.equal('extraLinks' in nav(project), false);
});

test('ticking a page or section words it by its label or kind, unticking keeps the wording', () => {
  const project = twoPageProject();
  const [home, second] = project.site.pages;
  const about = second.sections[0];
  second.navLabel = '  ';
  assert.equal(setInMenu(project, 'page', 'pg-2', true), true);
  assert.deepEqual([second.inNav, second.navLabel], [true, 'Second']);
  assert.equal(setInMenu(project, 'page', 'pg-2', true), false, 'already ticked');
  assert.equal(setInMenu(project, 'section', 'sec-c', true), true);
  assert.deepEqual([about.inNav, about.navLabel], [true, 'About']);
  assert.equal(setInMenu(project, 'section', 'sec-foot', true), true, 'the shared footer is found');
  assert.equal(project.site.footer.inNav, true);

  home.navLabel = 'Start';
  setInMenu(project, 'page', 'home', true);
  assert.equal(home.navLabel, 'Start', 'a wording of its own stays');
  assert.equal(setInMenu(project, 'page', 'home', false), true);
  assert.deepEqual([home.inNav, home.navLabel], [false, 'Start'], 'taken out, not unset');

  assert.equal(writeMenuLabel(project, 'section', 'sec-c', 'Who we are'), true);
  assert.equal(about.navLabel, 'Who we are');
  assert.equal(writeMenuLabel(project, 'section', 'sec-c', ''), true, 'an empty wording stays stored');
  assert.equal(about.navLabel, '');
  assert.equal(setInMenu(project, 'section', 'nowhere', true), false);
  assert.equal(writeMenuLabel(project, 'page', 'nowhere', 'x'), false);
});

test('social addresses are kept as typed; an empty box removes its network; unknown networks are refused', () => {
  const project = twoPageProject();
  assert.equal(writeSocialAddress(project, 'instagram', '@cafe'), true);
  assert.equal(writeSocialAddress(project, 'whatsapp', '+36 20 123 4567'), true);
  assert.deepEqual(project.site.settings.social, { instagram: '@cafe', whatsapp: '+36 20 123 4567' });
  assert.equal(writeSocialAddress(project, 'instagram', '@cafe'), false);
  assert.equal(writeSocialAddress(project, 'instagram', ''), true);
  assert.equal(writeSocialAddress(project, 'instagram', ''), false);
  assert.equal(writeSocialAddress(project, 'myspace', 'me'), false);
  assert.equal(writeSocialAddress(project, '__proto__', 'me'), false);
  assert.deepEqual(project.site.settings.social, { whatsapp: '+36 20 123 4567' });
});
