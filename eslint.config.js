import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/', 'build/', 'test-output/', '**/node_modules/', 'page/fonts/'] },
  js.configs.recommended,
  {
    files: ['page/**/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.browser } },
  },
  {
    // Injected by the host ahead of the page as a plain script.
    files: ['page/bridge.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    files: [
      'tests/**/*.mjs',
      'host/tests/**/*.mjs',
      'desktop/**/*.mjs',
      'tools/**/*.mjs',
      'tools/**/*.js',
      'bench/**/*.mjs',
      'bench/**/*.js',
      'eslint.config.js',
    ],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
  { rules: { 'no-unused-vars': ['error', { argsIgnorePattern: '^_' }] } },
];
