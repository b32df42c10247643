// The editor's light and dark themes. The page head sets the stored theme
// before anything is drawn; this module flips it.
export const THEME_KEY = 'quillmere-theme';

function currentTheme() {
  return document.documentElement.dataset.theme === 'light' ? 'light' : 'dark';
}

function labelThemeButton() {
  const button = document.getElementById('btnTheme');
  const text = currentTheme() === 'light' ? 'Switch to the dark theme' : 'Switch to the light theme';
  button.title = text;
  button.setAttribute('aria-label', text);
}

export function toggleTheme() {
  const next = currentTheme() === 'light' ? 'dark' : 'light';
  document.documentElement.dataset.theme = next;
  try {
    localStorage.setItem(THEME_KEY, next);
  } catch {
    /* the theme still switches for this run */
  }
  labelThemeButton();
}

export const themeActions = [{ name: 'switchTheme', perform: () => toggleTheme() }];

export function wireTheme() {
  labelThemeButton();
}
