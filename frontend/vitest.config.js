// Two test projects: page logic in jsdom with a mock bridge, and layout, style and policy in
// Debian's Chromium against the built pages (tests/browser, which need NIVRA_PAGE_SERVER).
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    projects: [
      {
        test: {
          name: 'logic',
          environment: 'jsdom',
          include: ['tests/logic/**/*.test.js'],
          env: { LANG: 'en_US.UTF-8' },
          // The long-document cases take seconds in jsdom; on a loaded CI machine more than
          // the default 5 s. A time-out here only catches a hang, never a slow page.
          testTimeout: 20000,
        },
      },
      {
        test: {
          name: 'browser',
          environment: 'node',
          include: ['tests/browser/**/*.test.js'],
          testTimeout: 30000,
          hookTimeout: 30000,
        },
      },
    ],
  },
});
