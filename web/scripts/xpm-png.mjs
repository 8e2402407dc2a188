// @ts-check
// The walker art (resources/*.xpm, the same data the desktop program builds
// in) as PNG files, with no tool but node's zlib.
import { readFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

// The pixels of an XPM file (one character a pixel, colours as #RRGGBB or
// None): { width, height, rgba }.
export function readXpm(path) {
  const strings = [...readFileSync(path, 'utf8').matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  const [width, height, colours, perPixel] = strings[0].trim().split(/\s+/).map(Number);
  if (perPixel !== 1) throw new Error(`${path}: one character a pixel expected`);
  const palette = new Map();
  for (const line of strings.slice(1, 1 + colours)) {
    const value = line.slice(1).trim().split(/\s+/).at(-1) ?? '';
    palette.set(
      line[0],
      value.toLowerCase() === 'none'
        ? [0, 0, 0, 0]
        : [1, 3, 5].map((i) => parseInt(value.slice(i, i + 2), 16)).concat(255),
    );
  }
  const rgba = Buffer.alloc(width * height * 4);
  strings.slice(1 + colours, 1 + colours + height).forEach((row, y) => {
    for (let x = 0; x < width; ++x) rgba.set(palette.get(row[x]), (y * width + x) * 4);
  });
  return { width, height, rgba };
}

// The picture enlarged `scale` times, pixel for pixel, in the middle of a
// square of side `canvas` filled with `background` (RGBA); for icons.
export function framed({ width, height, rgba }, scale, canvas, background) {
  const out = Buffer.alloc(canvas * canvas * 4);
  for (let i = 0; i < canvas * canvas; ++i) out.set(background, i * 4);
  const left = Math.floor((canvas - width * scale) / 2);
  const top = Math.floor((canvas - height * scale) / 2);
  for (let y = 0; y < height * scale; ++y)
    for (let x = 0; x < width * scale; ++x) {
      const from = (Math.floor(y / scale) * width + Math.floor(x / scale)) * 4;
      rgba.copy(out, ((top + y) * canvas + left + x) * 4, from, from + 4);
    }
  return { width: canvas, height: canvas, rgba: out };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

export function png({ width, height, rgba }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
