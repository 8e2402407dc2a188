// The answer page's words, taken from the Qt translation files of numora-lab
// and of the charts at build time, so that the page and the desktop program
// say the same: { context: { English source: Japanese } }. A message with no
// finished translation is left out, and the page then shows its source.
import { readFileSync } from 'node:fs';

const entities = { quot: '"', apos: "'", amp: '&', lt: '<', gt: '>' };
const unescape = (s) => s.replace(/&(quot|apos|amp|lt|gt);/g, (_, e) => entities[e]);

export function labTexts(tsFiles) {
  const texts = {};
  for (const file of tsFiles) {
    const xml = readFileSync(file, 'utf8');
    for (const [, body] of xml.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
      const name = unescape(body.match(/<name>([\s\S]*?)<\/name>/)[1]);
      const messages = (texts[name] ??= {});
      for (const [, message] of body.matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
        const source = message.match(/<source>([\s\S]*?)<\/source>/);
        const translation = message.match(/<translation(?: type="([a-z]+)")?>([\s\S]*?)<\/translation>/);
        if (!source || !translation || translation[1]) continue; // unfinished, obsolete or vanished
        messages[unescape(source[1])] = unescape(translation[2]);
      }
    }
  }
  return texts;
}
