// What a damaged store lost, in the teacher's words, with a way to save the
// damaged text, until the teacher closes the message.
import { el } from '../../shared/dom';
import type { ClassLimits, KeptClass } from '../engine';
import { tr } from '../../shared/texts';
import { download } from './files';

// keptAside: whether the damaged text is kept in the browser; when it is
// not, the page keeps no edit over it until the teacher has saved it or
// closed the message, and says so.
export function showDamage(
  box: HTMLElement,
  k: KeptClass,
  text: string,
  limits: ClassLimits,
  keptAside: boolean,
  onClose: () => void,
): void {
  const r = k.rows;
  const lines = [
    tr("Part of the class's results kept in this browser could not be read. %1 rows were kept.", String(r.rows.length)),
  ];
  if (r.unreadable > 0)
    lines.push(
      tr(
        '%1 rows held something other than counts from 0 to %2 and were left out.',
        String(r.unreadable),
        String(limits.maxCount),
      ),
    );
  if (r.overLimit > 0)
    lines.push(tr("%1 rows past the table's %2 were left out.", String(r.overLimit), String(limits.maxRows)));
  if (r.broken) lines.push(tr('The kept text breaks off or is spoilt; rows after that point could not be read.'));
  if (!r.broken && r.statedCount !== null && r.statedCount !== r.entries)
    lines.push(tr('It said it held %1 rows, but %2 were found.', String(r.statedCount), String(r.entries)));
  lines.push(
    keptAside
      ? tr('The damaged text is kept in this browser until you close this message.')
      : tr(
          "The browser's storage is full, so the damaged text could not be kept aside, and changes to the table are not kept in this browser until you close this message. Save the damaged text first if you want to keep it.",
        ),
  );
  const copy = el('button', { type: 'button', id: 'class-damage-save' }, tr('Save the damaged text'));
  copy.addEventListener('click', () =>
    download(new Blob([text], { type: 'application/json' }), tr('damaged-class-results.json')),
  );
  const close = el('button', { type: 'button', id: 'class-damage-close' }, tr('Close'));
  close.addEventListener('click', () => {
    box.hidden = true;
    box.replaceChildren();
    onClose();
  });
  const buttons = el('div', { class: 'class-damage-buttons' });
  buttons.append(copy, close);
  box.replaceChildren(...lines.map((l) => el('p', {}, l)), buttons);
  box.hidden = false;
}
