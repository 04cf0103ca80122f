// The committed standalone-page sheet and its map must be what the style modules give, and the
// two sheets must share their content part byte for byte.
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { writeSheets } from '../../scripts/build-styles.mjs';

const committed = resolve(import.meta.dirname, '../../assets/css');
const folder = mkdtempSync(join(tmpdir(), 'nivra-styles-'));
await writeSheets(folder);
const read = (dir, name) => readFileSync(join(dir, name));

describe('style sheets', () => {
  it.each(['nivra-html-file.css', 'nivra-html-file.css.map'])('regenerates the committed %s', (name) => {
    expect(read(folder, name).equals(read(committed, name))).toBe(true);
  });

  it('shares the content part of both sheets, but for the source-map line', () => {
    const contentPart = (name) => {
      const text = read(folder, name).toString('utf8');
      return text.slice(text.indexOf(':root {\r\n  --nivra-color'), text.lastIndexOf('/*# sourceMappingURL='));
    };
    expect(contentPart('nivra-document.css')).toBe(contentPart('nivra-html-file.css'));
    expect(contentPart('nivra-document.css').length).toBeGreaterThan(1000);
  });

  it('ends the document sheet with CR LF and its source-map comment', () => {
    const text = read(folder, 'nivra-document.css').toString('utf8');
    expect(text.endsWith('\r\n/*# sourceMappingURL=nivra-document.css.map */\r\n')).toBe(true);
    expect(text.replace(/\r\n/g, '').includes('\n')).toBe(false);
    const map = JSON.parse(read(folder, 'nivra-document.css.map'));
    expect(map.version).toBe(3);
    expect(map.sources.at(0)).toBe('../../styles/common/base.css');
    expect(map.sources).toHaveLength(20);
  });
});
