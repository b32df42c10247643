// The saved editor theme, set before the first paint so the editor never
// flashes in the other one. A plain script: the page allows no inline script.
try {
  document.documentElement.dataset.theme = localStorage.getItem('quillmere-theme') === 'light' ? 'light' : 'dark';
} catch {
  document.documentElement.dataset.theme = 'dark';
}
