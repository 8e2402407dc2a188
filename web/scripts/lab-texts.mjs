// @ts-check
// The answer page's words, taken from the Qt translation files of numora-lab
// and of the charts at build time, so that the page and the desktop program
// say the same: { context: { English source: Japanese } }. Qt's own lconvert
// reads the files (into gettext's PO, which a well-kept parser reads in
// turn), so a plural form or an escaped character comes out as Qt means it.
// A message with no finished translation is left out, and the page then
// shows its source.
import { execFileSync } from 'node:child_process';
import gettextParser from 'gettext-parser';

// Qt's lconvert: the build names it (NUMORA_LCONVERT); Debian keeps Qt 6's
// tools out of PATH, in their own folder.
export function lconvertPath() {
  return process.env.NUMORA_LCONVERT || '/usr/lib/qt6/bin/lconvert';
}

// One file's messages as lconvert reads them: { context, source, translation,
// finished } for every message that is neither obsolete nor vanished.
export function readTranslations(tsFile) {
  const po = execFileSync(lconvertPath(), ['-i', tsFile, '-if', 'ts', '-of', 'po', '-o', '-'], {
    maxBuffer: 64 << 20,
  });
  const messages = [];
  for (const [ctxt, entries] of Object.entries(gettextParser.po.parse(po).translations)) {
    // With Qt's contexts on, the PO context is "Context|comment".
    const context = ctxt.split('|')[0];
    for (const entry of Object.values(entries)) {
      if (entry.msgid === '') continue; // the file's header
      // A Japanese message has one plural form; lconvert marks an unfinished
      // one as fuzzy.
      const translation = entry.msgstr[0] ?? '';
      const finished = translation !== '' && !(entry.comments?.flag ?? '').split(/,\s*/).includes('fuzzy');
      messages.push({ context, source: entry.msgid, translation, finished });
    }
  }
  return messages;
}

export function labTexts(tsFiles) {
  const texts = {};
  for (const file of tsFiles)
    for (const m of readTranslations(file)) if (m.finished) (texts[m.context] ??= {})[m.source] = m.translation;
  return texts;
}
