// @vitest-environment node
// The small pages' two sheets: their modules in order, CR LF line ends, the source-map line
// last, and the page sheet's own rule mapped back to its entry module.
import { describe, expect, it } from 'vitest';
import { buildSheet } from '../../scripts/build-styles.mjs';

const sources = (modules) => modules.map((module) => `../../styles/${module}.css`);

describe('small page sheets', () => {
  it.each([
    [
      'nivra-page',
      ['common/base', 'common/variables', 'common/colors', 'common/page-base', 'common/page-scrollbars',
        'page/variables', 'page/buttons-color', 'page/buttons-style', 'page/icons-color', 'nivra-page'],
    ],
    ['nivra-dialog', ['dialog/dialog-style', 'common/variables', 'common/colors', 'dialog/variables', 'dialog/dialog-color']],
  ])('%s joins its modules in order', async (sheet, modules) => {
    const { css, map } = await buildSheet(sheet);
    const parsed = JSON.parse(map);
    expect(parsed.sources).toEqual(sources(modules));
    expect(parsed.file).toBe(`${sheet}.css`);
    expect(css.endsWith(`\r\n/*# sourceMappingURL=${sheet}.css.map */\r\n`)).toBe(true);
    expect(css.replace(/\r\n/g, '').includes('\n')).toBe(false);
    // One mapping segment a generated line, blank lines between modules without one.
    expect(parsed.mappings.split(';')).toHaveLength(css.split('\r\n').length - 3);
  });

  it('maps the page sheet\'s own rule to its entry module, after its comment and imports', async () => {
    const { css, map } = await buildSheet('nivra-page');
    const lines = css.split('\r\n');
    const at = lines.indexOf('.content {');
    expect(lines.slice(at, at + 3)).toEqual(['.content {', '  white-space: pre-wrap;', '}']);
    expect(lines.filter((line) => line.startsWith('@import') || line.startsWith('/* The small pages'))).toEqual([]);
    // The entry is the last source (index 9) and its rule starts on its line 13 (from 0).
    let source = 0;
    let line = 0;
    const decode = (segment) => {
      const values = [];
      let value = 0;
      let shift = 0;
      for (const char of segment) {
        const digit = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'.indexOf(char);
        value += (digit & 31) << shift;
        shift += 5;
        if ((digit & 32) === 0) {
          values.push(value & 1 ? -(value >> 1) : value >> 1);
          value = 0;
          shift = 0;
        }
      }
      return values;
    };
    const segments = JSON.parse(map).mappings.split(';');
    for (const segment of segments.slice(0, at + 1)) {
      if (segment) {
        const [, sourceDelta, lineDelta] = decode(segment);
        source += sourceDelta;
        line += lineDelta;
      }
    }
    expect([source, line]).toEqual([9, 13]);
  });
});
