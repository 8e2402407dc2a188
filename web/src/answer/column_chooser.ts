// The question for a class file whose count columns are not named: its first
// rows, and a choice of the column of each mode and of whether the first row
// holds names. The core offers the likely columns first.
import { modal } from './dialogs';
import { el } from '../shared/dom';
import type { ClassTable, ColumnNaming, CountColumns } from './engine';
import { tr } from '../shared/texts';
import { must } from '../shared/must';

// Why the columns were not found, as the lab's chooser says it.
function introFor(naming: ColumnNaming): string {
  switch (naming) {
    case 'oneNamed':
      return tr("Only one mode's column is named. Here are the first rows: choose the column of each mode.");
    case 'ambiguous':
      return tr(
        'More than one column is named like the same mode. Here are the first rows: choose the column of each mode.',
      );
    case 'wide':
      return tr(
        'The pasted cells have more columns than the table. Here are the first rows: choose the column of each mode.',
      );
    case 'named':
    case 'unnamed':
      return tr(
        'The columns of the two counts are not named. Here are the first rows: choose the column of each mode.',
      );
  }
}

// The chosen columns, or null when the teacher cancels.
export function chooseCountColumns(table: ClassTable, maxColumns: number): Promise<CountColumns | null> {
  const width = Math.min(table.columnCount, maxColumns);
  const names = Array.from({ length: width }, (_, c) => tr('Column %1', String(c + 1)));
  const title = el('h2', {}, tr('Choose the columns of the counts'));
  const intro = el('p', { class: 'chooser-intro' }, introFor(table.naming));

  const preview = el('table', { class: 'chooser-preview' });
  const head = el('tr');
  head.append(el('td'), ...names.map((n) => el('th', { scope: 'col' }, n)));
  preview.append(el('thead'), el('tbody'));
  must(preview.tHead, 'the preview head').append(head);
  table.preview.forEach((cells, r) => {
    const row = el('tr');
    row.append(el('th', { scope: 'row' }, String(r + 1)));
    for (let c = 0; c < width; ++c) row.append(el('td', {}, cells[c] ?? ''));
    preview.tBodies[0].append(row);
  });
  // Scrolls on its own, so that a wide form's columns never push the choices away.
  const scroller = el('div', {
    class: 'chooser-scroll',
    tabindex: '0',
    role: 'region',
    'aria-label': tr('Choose the columns of the counts'),
  });
  scroller.append(preview);

  const select = (lane: 'both' | 'one', label: string) => {
    const box = el('select', { id: `chooser-${lane}` });
    names.forEach((n, c) => box.append(el('option', { value: String(c) }, n)));
    box.value = String(table.likely[lane]);
    const field = el('label', { class: 'chooser-field' });
    field.append(el('span', {}, label), box);
    return { box, field };
  };
  const both = select('both', tr('when both move'));
  both.box.autofocus = true; // the first choice, not the rows above it
  const one = select('one', tr('when one moves'));
  const header = el('input', { type: 'checkbox', id: 'chooser-header' });
  header.checked = table.likely.header;
  const headerField = el('label', { class: 'chooser-field chooser-check' });
  headerField.append(header, el('span', {}, tr('The first row holds the names of the columns')));
  const fields = el('div', { class: 'chooser-fields' });
  fields.append(both.field, one.field, headerField);

  return modal(
    'column-chooser',
    [title, intro, scroller, fields],
    [
      {
        text: tr('OK'),
        answer: () => ({ both: Number(both.box.value), one: Number(one.box.value), header: header.checked }),
      },
    ],
    ([ok]) => {
      // The chosen columns marked in the rows shown, and OK only for two different ones.
      const show = () => {
        const b = Number(both.box.value),
          o = Number(one.box.value);
        for (const row of preview.rows) {
          [...row.cells].slice(1).forEach((cell, c) => {
            cell.classList.toggle('chosen-both', c === b);
            cell.classList.toggle('chosen-one', c === o);
          });
        }
        preview.tBodies[0].rows.item(0)?.classList.toggle('names', header.checked);
        ok.disabled = b === o;
      };
      for (const box of [both.box, one.box, header]) box.addEventListener('change', show);
      // A column just chosen is brought into sight in a wide file.
      for (const box of [both.box, one.box]) {
        box.addEventListener('change', () =>
          (head.cells[Number(box.value) + 1] as HTMLTableCellElement | undefined)?.scrollIntoView({
            block: 'nearest',
            inline: 'nearest',
          }),
        );
      }
      show();
    },
  );
}
