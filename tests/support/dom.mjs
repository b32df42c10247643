// Gives node tests the browser's HTML parser: installs jsdom's DOMParser on
// globalThis (the page modules reach it only when they parse), and offers a
// parser for tests that inspect markup.
import { JSDOM } from 'jsdom';

const { window } = new JSDOM('<!DOCTYPE html><title></title>');

export function installDom() {
  if (!globalThis.DOMParser) globalThis.DOMParser = window.DOMParser;
}

installDom();

// A <div> holding `html` parsed as body content, for checking what markup holds.
export function parseFragment(html) {
  const div = window.document.createElement('div');
  div.innerHTML = html;
  return div;
}

export { window };
