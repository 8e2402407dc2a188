// The answer page's words: numora-lab's own, from its translation file
// (generated/lab-texts.json, made at build time). A text the file lacks shows
// its English source.
import texts from '../../generated/lab-texts.json';

const lab = (texts as Record<string, Record<string, string>>).NumoraLab ?? {};

export function tr(source: string, ...args: string[]): string {
  let text = lab[source] ?? source;
  args.forEach((a, i) => { text = text.replaceAll(`%${i + 1}`, a); });
  return text;
}
