// The answer page's words: numora-lab's own, from its translation file, and
// the few that only the page shows, from web/numora-web_ja.ts
// (lab-texts.json, made into the build tree at build time). A text the files lack
// shows its English source.
import texts from '@generated/lab-texts.json';

const contexts = texts as Record<string, Record<string, string>>;
// The lab's window shows its charts' words too (the histogram's axis).
const lab = { ...contexts.NumoraCharts, ...contexts.NumoraLab, ...contexts.NumoraWeb };

export function tr(source: string, ...args: string[]): string {
  const text = lab[source] ?? source;
  // One pass, so that an argument's own text (a file name, a typed cell) is
  // never read as a placeholder.
  return text.replace(/%(\d)/g, (whole, n: string) => args[Number(n) - 1] ?? whole);
}
