import '../../support/dom.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildTemplateProject, TEMPLATES } from '../../../page/model/templates.js';
import { putSiteNameForTemplateName, sentencesOf, templateNameLeft } from '../../../page/model/sample-words.js';
import { forEachElement } from '../../../page/model/walkers.js';

const cafe = TEMPLATES.find((t) => t.key === 'cafe');

function textsOf(project) {
  const out = [];
  forEachElement(project, (element) => {
    if (element.type === 'text') out.push(element.props.text);
  });
  return out;
}

test('sentences: lines, and sentence ends that a blank follows', () => {
  assert.deepEqual(sentencesOf('Espresso · 2.20\nOne. Two?  Three!\n\n“Quoted.” Last'), [
    'Espresso · 2.20',
    'One.',
    'Two?',
    'Three!',
    '“Quoted.”',
    'Last',
  ]);
});

test("the template's name left in texts and page names, and the website's name put in its place", () => {
  const project = buildTemplateProject(cafe);
  assert.equal(templateNameLeft(project, "Your Café's Name"), null, 'the name has not changed');
  assert.equal(templateNameLeft(project, '  '), null, 'no name of its own yet');
  assert.deepEqual(templateNameLeft(project, 'Café Luna'), { name: "Your Café's Name", texts: 2, pages: 1 });

  // Formatting kept, escaping done by the cleaner, the page's menu words too.
  const footer = project.site.pages[0].sections.at(-1).rows[0].elements[0];
  footer.props.text = '© <strong>Your Café&#39;s Name</strong>, since 1998';
  project.site.pages[0].navLabel = "Your Café's Name";
  const before = textsOf(project);
  const name = "Tom & Kate's <Café>";
  assert.equal(putSiteNameForTemplateName(project, ` ${name} `), true);
  const after = textsOf(project);
  const changed = after.filter((text, i) => text !== before[i]);
  assert.deepEqual(changed, [
    'Tom &amp; Kate&#39;s &lt;Café&gt;',
    '© <strong>Tom &amp; Kate&#39;s &lt;Café&gt;</strong>, since 1998',
  ]);
  assert.equal(project.site.pages[0].name, name);
  assert.equal(project.site.pages[0].navLabel, name);
  assert.equal(templateNameLeft(project, name), null);
  assert.equal(putSiteNameForTemplateName(project, name), false, 'nothing left to change');
});

test("a project that does not say its template: any template's name", () => {
  const project = buildTemplateProject(TEMPLATES.find((t) => t.key === 'trade'));
  delete project.site.settings.template;
  assert.deepEqual(templateNameLeft(project, 'Best Plumbing'), { name: 'Your Company Name', texts: 2, pages: 1 });
  // A record names the one template compared with.
  project.site.settings.template = 'cafe';
  assert.equal(templateNameLeft(project, 'Best Plumbing'), null);
});
