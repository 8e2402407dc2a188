// The answer page's words: numora-lab's own, from its translation file
// (generated/lab-texts.json, made at build time). A text the file lacks shows
// its English source.
import texts from '../../generated/lab-texts.json';

const lab = (texts as Record<string, Record<string, string>>).NumoraLab ?? {};

export function tr(source: string, ...args: string[]): string {
  const text = lab[source] ?? source;
  // One pass, so that an argument's own text (a file name, a typed cell) is
  // never read as a placeholder.
  return text.replace(/%(\d)/g, (whole, n: string) => args[Number(n) - 1] ?? whole);
}
