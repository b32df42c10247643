import test from 'node:test';
import assert from 'node:assert/strict';
import { linkTarget, pageChoices, sectionChoices } from '../../../page/model/link-targets.js';
import { chooseLinkKind, linkToPage, setLinkIcon, setOpenInNewTab } from '../../../page/model/link-edits.js';
import { linksProject } from '../../fixtures/editor/links.mjs';

test('a link is placed on its page, and a gone page or section is named', () => {
  const project = linksProject();
  const cases = [
    ['page:about', 'home', { pageId: 'about', missing: '' }],
    ['PAGE:about', 'home', { pageId: 'about', missing: '' }],
    ['page:gone', 'about', { pageId: 'about', missing: 'page' }],
    ['#sec-team', 'home', { pageId: 'about', missing: '' }],
    ['#sec-foot', 'about', { pageId: 'about', missing: '' }],
    ['#sec-gone', 'home', { pageId: 'home', missing: 'section' }],
    ['#', 'home', { pageId: 'home', missing: 'section' }],
    ['', 'about', { pageId: 'about', missing: '' }],
    ['https://example.com', 'nowhere', { pageId: 'home', missing: '' }],
  ];
  for (const [link, here, want] of cases) assert.deepEqual(linkTarget(project, here, link), want, link);
});

test("the pickers list this page first and a page's sections with the shared footer last", () => {
  const project = linksProject();
  assert.deepEqual(pageChoices(project, 'about'), [
    { value: 'about', label: 'About us (this page)' },
    { value: 'home', label: 'Home' },
  ]);
  assert.deepEqual(sectionChoices(project, 'about'), [
    { value: '#sec-story', label: 'About' },
    { value: '#sec-team', label: 'Section 2' },
    { value: '#sec-foot', label: 'Footer (every page)' },
  ]);
  assert.deepEqual(sectionChoices(project, 'gone'), [{ value: '#sec-foot', label: 'Footer (every page)' }]);
});

test('link owner writes store the shortest form and say whether anything changed', () => {
  const owner = { link: 'https://example.com', openInNewTab: true };
  assert.equal(chooseLinkKind(owner, 'phone'), true);
  assert.deepEqual(owner, { link: 'tel:', linkKind: 'phone', openInNewTab: false });
  assert.equal(chooseLinkKind(owner, 'none'), true);
  assert.deepEqual(owner, {});
  assert.equal(chooseLinkKind(owner, 'none'), false);
  assert.equal(linkToPage(owner, 'about'), true);
  assert.deepEqual(owner, { link: 'page:about', linkKind: 'section' });
  assert.equal(linkToPage(owner, 'about'), false);
  assert.equal(linkToPage(owner, ''), false, 'the deleted page is no choice');
  assert.equal(setLinkIcon(owner, false), true);
  assert.equal(owner.icon, false);
  assert.equal(setLinkIcon(owner, true), true);
  assert.equal('icon' in owner, false);
  assert.equal(setOpenInNewTab(owner, true), true);
  assert.equal(setOpenInNewTab(owner, false), true);
  assert.equal('openInNewTab' in owner, false);
  assert.equal(chooseLinkKind(null, 'web'), false);
});
