// Joins the plain-CSS modules of a style sheet into one file with CR LF line ends, the
// source-map comment as its last line, and a version 3 source map that maps every line back
// to its module. An entry module (styles/<sheet>.css) lists its modules as @import lines; the
// generated sheet holds the modules' text, then the rules that the entry module itself writes
// after its imports, if any (its opening comment is not copied).
//
//   node scripts/build-styles.mjs <out-folder> [sheet ...]   (default: every sheet)
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const stylesFolder = join(frontend, 'styles');
// Where the committed sheet lies; the map names its sources relative to it.
const sheetFolder = join(frontend, 'assets', 'css');

export const sheets = ['nivra-document', 'nivra-html-file', 'nivra-page', 'nivra-dialog'];
// The sheets that exist only in the build; the standalone-page sheet is committed, because the
// renderer compiles it in.
export const builtSheets = sheets.filter((sheet) => sheet !== 'nivra-html-file');

const base64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

function vlq(value) {
  let rest = value < 0 ? (-value << 1) | 1 : value << 1;
  let out = '';
  do {
    let digit = rest & 31;
    rest >>>= 5;
    if (rest > 0) {
      digit |= 32;
    }
    out += base64[digit];
  } while (rest > 0);
  return out;
}

function lines(text) {
  return text.replace(/\r\n/g, '\n').replace(/\n+$/, '').split('\n');
}

// The parts of a sheet in order: {module, lines, firstLine}, the module's path below the styles
// folder and its lines from firstLine on.
async function partsOf(sheet) {
  const entryName = `${sheet}.css`;
  const entry = lines(await readFile(join(stylesFolder, entryName), 'utf8'));
  const parts = [];
  let afterImports = 0;
  entry.forEach((line, index) => {
    const found = /^@import "([^"]+)";$/.exec(line);
    if (found) {
      parts.push({ module: found[1], firstLine: 0 });
      afterImports = index + 1;
    }
  });
  for (const part of parts) {
    part.lines = lines(await readFile(join(stylesFolder, part.module), 'utf8'));
  }
  let own = afterImports;
  while (own < entry.length && entry[own].trim() === '') {
    own += 1;
  }
  if (own < entry.length) {
    parts.push({ module: entryName, lines: entry.slice(own), firstLine: own });
  }
  return parts;
}

// The sheet's text and its map, as strings.
export async function buildSheet(sheet) {
  const parts = await partsOf(sheet);
  const out = [];
  const mappings = [];
  let previousSource = 0;
  let previousLine = 0;
  for (const [index, part] of parts.entries()) {
    if (index > 0) {
      out.push('');
      mappings.push('');
    }
    part.lines.forEach((_, at) => {
      const line = part.firstLine + at;
      mappings.push(`A${vlq(index - previousSource)}${vlq(line - previousLine)}A`);
      previousSource = index;
      previousLine = line;
    });
    out.push(...part.lines);
  }
  const mapName = `${sheet}.css.map`;
  out.push('', `/*# sourceMappingURL=${mapName} */`, '');
  const map = {
    version: 3,
    file: `${sheet}.css`,
    sources: parts.map((part) => relative(sheetFolder, join(stylesFolder, part.module))),
    names: [],
    mappings: mappings.join(';'),
  };
  return { css: out.join('\r\n'), map: `${JSON.stringify(map)}\n` };
}

export async function writeSheets(folder, names = sheets) {
  await mkdir(folder, { recursive: true });
  for (const sheet of names) {
    const { css, map } = await buildSheet(sheet);
    await writeFile(join(folder, `${sheet}.css`), css);
    await writeFile(join(folder, `${sheet}.css.map`), map);
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, ...names] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: build-styles.mjs <out-folder> [sheet ...]');
    process.exit(2);
  }
  await writeSheets(resolve(folder), names.length > 0 ? names : sheets);
}
