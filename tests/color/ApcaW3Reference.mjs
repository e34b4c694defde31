// SPDX-License-Identifier: MIT
// The Lc of each "text background" pair of hexadecimal colours on standard input, one a line,
// by apca-w3 (the module's file given as the first argument).
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const { APCAcontrast, sRGBtoY } = await import(pathToFileURL(process.argv[2]).href);
const rgb = (hex) => [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
const lines = readFileSync(0, 'utf8').split('\n').filter((line) => line !== '');
const lc = lines.map((line) => {
    const [text, background] = line.split(' ');
    return APCAcontrast(sRGBtoY(rgb(text)), sRGBtoY(rgb(background)));
});
process.stdout.write(lc.join('\n') + '\n');
