// SPDX-License-Identifier: MIT
// Writes what colorjs.io makes of a fixed sample of sRGB colours, for ReferenceTest.cpp to hold
// the program's notations, differences, names and parsing against. Usage: node colorjs_values.cjs OUT
"use strict";
const fs = require("fs");
const path = require("path");
const { default: Color } = require("colorjs.io");

// The same sample as ReferenceTest.cpp's: xorshift32 colours, then the corners and the greys.
function sample() {
    const colours = [];
    let x = 2463534242;
    for (let i = 0; i < 100000; ++i) {
        x ^= x << 13; x >>>= 0;
        x ^= x >>> 17;
        x ^= x << 5; x >>>= 0;
        colours.push(x & 0xffffff);
    }
    for (let corner = 0; corner < 8; ++corner)
        colours.push((corner & 1 ? 0xff : 0) | (corner & 2 ? 0xff00 : 0) | (corner & 4 ? 0xff0000 : 0));
    for (let grey = 0; grey < 256; ++grey) colours.push(grey * 0x010101);
    return colours;
}

const hex = (c) => [c >> 16, (c >> 8) & 0xff, c & 0xff].map((v) => v.toString(16).padStart(2, "0")).join("");
const srgb = (c) => new Color("srgb", [(c >> 16) / 255, ((c >> 8) & 0xff) / 255, (c & 0xff) / 255]);
const number = (v) => (v === null || Number.isNaN(v) ? "NaN" : Number(v).toPrecision(15));
const coords = (color, space) => color.to(space).coords.map(number).join(" ");

const out = [];
const colours = sample();
let previous = srgb(colours[0]);
for (const c of colours) {
    const color = srgb(c);
    out.push(["V", hex(c), coords(color, "lab"), coords(color, "lch"), coords(color, "oklab"),
        coords(color, "oklch"), coords(color, "xyz-d65"), coords(color, "hwb"), coords(color, "hsl"),
        number(previous.deltaE(color, "2000")), number(previous.deltaE(color, "OK"))].join(" "));
    previous = color;
}

// The program's own list of names (its source), each as colorjs.io reads it.
const source = fs.readFileSync(path.join(__dirname, "../../../color/CssColor.cpp"), "utf8");
const names = [...source.matchAll(/\{"([a-z]+)", Web\(0x/g)].map((m) => m[1]);
for (const name of names) {
    const coordinates = new Color(name).to("srgb").coords;
    out.push(["C", name, hex(coordinates.reduce((v, c) => v * 256 + Math.round(c * 255), 0))].join(" "));
}

// The nearest name of the start of the sample: each is a full scan of the names.
const named = names.map((name) => [name, new Color(name)]);
for (const c of colours.slice(0, 2000)) {
    const color = srgb(c);
    let best = null;
    for (const [name, other] of named) {
        const distance = color.deltaE(other, "OK");
        if (best === null || distance < best[1]) best = [name, distance];
    }
    out.push(["N", hex(c), best[0], number(best[1])].join(" "));
}

// CSS strings in every function and syntax, some outside sRGB, some with an alpha, each with
// the sRGB fractions colorjs.io reads from it (unclipped) and its alpha.
let seed = 88172645;
function random() {
    seed ^= seed << 13; seed >>>= 0;
    seed ^= seed >>> 17;
    seed ^= seed << 5; seed >>>= 0;
    return seed / 4294967296;
}
const between = (low, high, digits) => (low + (high - low) * random()).toFixed(digits);
const forms = [
    () => `rgb(${between(0, 255, 0)} ${between(0, 255, 1)} ${between(0, 255, 0)})`,
    () => `rgb(${between(0, 100, 1)}%, ${between(0, 100, 0)}%, ${between(0, 100, 2)}%)`,
    () => `rgba(${between(0, 255, 0)}, ${between(0, 255, 0)}, ${between(0, 255, 0)}, ${between(0, 1, 2)})`,
    () => `hsl(${between(-360, 720, 1)}deg ${between(0, 100, 1)}% ${between(0, 100, 1)}%)`,
    () => `hsla(${between(0, 360, 0)}, ${between(0, 100, 0)}%, ${between(0, 100, 0)}%, 50%)`,
    () => `hsl(${between(0, 1, 3)}turn ${between(0, 100, 0)} ${between(0, 100, 0)} / 1)`,
    () => { const w = between(0, 100, 1); return `hwb(${between(0, 360, 2)} ${w}% ${between(0, 100 - w, 1)}%)`; },
    () => `lab(${between(0, 100, 2)} ${between(-125, 125, 2)} ${between(-125, 125, 2)})`,
    () => `lab(${between(0, 100, 1)}% ${between(-100, 100, 1)}% ${between(-100, 100, 1)}% / 0.25)`,
    () => `lch(${between(0, 100, 2)} ${between(0, 150, 2)} ${between(0, 360, 2)}deg)`,
    () => `lch(${between(0, 100, 2)}% ${between(0, 100, 2)}% ${between(0, 6.28, 3)}rad)`,
    () => `oklab(${between(0, 1, 4)} ${between(-0.4, 0.4, 4)} ${between(-0.4, 0.4, 4)})`,
    () => `oklab(${between(0, 100, 2)}% ${between(-100, 100, 2)}% none)`,
    () => `oklch(${between(0, 1, 4)} ${between(0, 0.4, 4)} ${between(0, 360, 2)})`,
    () => `oklch(${between(0, 100, 1)}% ${between(0, 100, 1)}% ${between(0, 400, 1)}grad / 0%)`,
    () => `OKLCH(${between(0, 1, 3)} ${between(0, 0.1, 3)} none)`,
];
for (let i = 0; i < 3000; ++i) {
    const text = forms[i % forms.length]();
    const color = new Color(text);
    out.push(`P ${color.to("srgb").coords.map(number).join(" ")} ${number(color.alpha)} ${text}`);
}

fs.writeFileSync(process.argv[2], out.join("\n") + "\n");
