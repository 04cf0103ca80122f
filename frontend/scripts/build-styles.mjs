// Joins the plain-CSS modules of a style sheet into one file with CR LF line ends, the
// source-map comment as its last line, and a version 3 source map that maps every line back
// to its module. An entry module (styles/<sheet>.css) lists its modules as @import lines; the
// generated sheet holds only the modules' text.
//
//   node scripts/build-styles.mjs <out-folder> [sheet ...]   (default: every sheet)
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const stylesFolder = join(frontend, 'styles');
// Where the committed sheet lies; the map names its sources relative to it.
const sheetFolder = join(frontend, 'assets', 'css');

export const sheets = ['nivra-document', 'nivra-html-file'];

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

async function modulesOf(sheet) {
  const entry = await readFile(join(stylesFolder, `${sheet}.css`), 'utf8');
  return [...entry.matchAll(/^@import "([^"]+)";$/gm)].map((match) => match[1]);
}

// The sheet's text and its map, as strings.
export async function buildSheet(sheet) {
  const modules = await modulesOf(sheet);
  const out = [];
  const mappings = [];
  let previousSource = 0;
  let previousLine = 0;
  for (const [index, module] of modules.entries()) {
    if (index > 0) {
      out.push('');
      mappings.push('');
    }
    const moduleLines = lines(await readFile(join(stylesFolder, module), 'utf8'));
    moduleLines.forEach((_, line) => {
      mappings.push(`A${vlq(index - previousSource)}${vlq(line - previousLine)}A`);
      previousSource = index;
      previousLine = line;
    });
    out.push(...moduleLines);
  }
  const mapName = `${sheet}.css.map`;
  out.push('', `/*# sourceMappingURL=${mapName} */`, '');
  const map = {
    version: 3,
    file: `${sheet}.css`,
    sources: modules.map((module) => relative(sheetFolder, join(stylesFolder, module))),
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
