// Builds the pages into the folder that the program's build embeds (NIVRA_FRONTEND_OUT, by
// default build/frontend/dist beside the build trees). Page scripts get content-hashed names;
// style sheets, their maps, icons and Split.js keep their names, because pages and rendered
// documents refer to them by fixed paths (those references carry vite-ignore). The sheets of
// the document page and of the small pages are generated from the style modules into the build
// only.
import { cp } from 'node:fs/promises';
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { builtSheets, writeSheets } from './scripts/build-styles.mjs';

const root = import.meta.dirname;
const outDir = process.env.NIVRA_FRONTEND_OUT ?? resolve(root, '../build/frontend/dist');

function copyFixedNames() {
  return {
    name: 'nivra-copy-fixed-names',
    apply: 'build',
    async writeBundle() {
      for (const folder of ['css', 'icons']) {
        await cp(resolve(root, 'assets', folder), resolve(outDir, 'assets', folder), {
          recursive: true,
        });
      }
      await writeSheets(resolve(outDir, 'assets/css'), builtSheets);
      await cp(
        resolve(root, 'node_modules/split.js/dist/split.js'),
        resolve(outDir, 'assets/js/split.js'),
      );
    },
  };
}

export default defineConfig({
  root,
  base: '/',
  publicDir: false,
  logLevel: 'warn',
  plugins: [copyFixedNames()],
  build: {
    outDir,
    emptyOutDir: true,
    // Nothing inlined: the content policy admits scripts and images only from the app origin.
    assetsInlineLimit: 0,
    rollupOptions: {
      // Keys name each page's script chunk.
      input: {
        main: resolve(root, 'index.html'),
        about: resolve(root, 'page/about.html'),
        entry_app_setting: resolve(root, 'page/entry_user_settings.html'),
        entry_feedback: resolve(root, 'page/entry_feedback.html'),
        entry_import_markdown: resolve(root, 'page/entry_import_markdown.html'),
      },
      output: {
        entryFileNames: 'assets/[name]-[hash].js',
        chunkFileNames: 'assets/[name]-[hash].js',
      },
    },
  },
});
