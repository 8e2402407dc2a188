// The class table's outcomes in the teacher's words: the lab's sentences
// where the lab says the same, the page's own otherwise.
import type { ClassLimits, ClassMeans, ClassTable } from '../engine';
import { tr } from '../../shared/texts';

// A cell that is no count, as the engine quotes it (short, controls shown).
export const notACount = (shown: string) =>
  tr('"%1" is not a number of meetings. Type the count of one run as a whole number, such as 0, 3 or 12.', shown);

export const notText = () =>
  tr(
    'The file is not a table of text (it may be a picture or a program). Open the CSV file that the spreadsheet saved.',
  );

export const notKept = () =>
  tr(
    'The table could not be kept in this browser (its storage is full or switched off). Save it to a file so that nothing is lost.',
  );

// The class's means, each with how many runs it holds.
export function meanLine(means: ClassMeans): string {
  const shownMean = (m: number | null) => (m === null ? '–' : m.toFixed(2));
  return tr(
    "The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs)",
    tr('when both move'),
    shownMean(means.both),
    String(means.bothCounts.length),
    tr('when one moves'),
    shownMean(means.one),
    String(means.oneCounts.length),
  );
}

// Why the core refused a table, in the lab's words.
export function problem(t: ClassTable, limits: ClassLimits): string {
  switch (t.error) {
    case 'tooLarge':
      return tr('The file is too large for a table of class results.');
    case 'empty':
      return tr(
        'The file is empty. Open it in the spreadsheet to check that the counts were saved, or type them into the table.',
      );
    case 'oneColumn':
      return tr('The file has only one column; the counts of the two modes need two.');
    case 'unclosedQuote':
      return tr('Line %1: a quotation mark (") is not closed.', String(t.line));
    case 'needsColumns':
      return tr('The columns of the two counts were not chosen.');
    case 'badColumn':
      return tr('The chosen columns are not two different columns of the file.');
    case 'badCell':
      return tr('Line %1: %2', String(t.line), notACount(t.shownCell));
    case 'notText':
      return notText();
    case 'tooManyRows':
      return tr('The file has more than %1 rows.', String(limits.maxRows));
    case 'none':
      return '';
  }
}
