// The answer page opened from the class server with the teacher key
// (answer.html?teacher=…): the class live above the answer, its finished runs
// in the race's histogram as they arrive, and, once the class has ended, its
// class file in the class table, taken in as a file opened there is.
import { el } from '../shared/dom';
import type { AnswerEngine, ClassMeans, ClassRow } from './engine';
import { TeacherLink } from './live_link';
import { finishedRows, liveView } from './live_view';
import { tr } from '../shared/texts';

// The teacher key in the page's address, if it carries one of the protocol's form.
export function teacherKeyInAddress(href = location.href): string | null {
  const key = new URL(href).searchParams.get('teacher');
  return key !== null && /^[a-z2-7]{26}$/.test(key) ? key : null;
}

// Puts the class file's text into the class table through its own way of
// opening a file, so that the table reads it by its usual rules and asks
// before it replaces counts not saved.
function openInClassTable(file: string, csv: string): void {
  const input = document.getElementById('class-open');
  if (!(input instanceof HTMLInputElement)) return;
  const chosen = new DataTransfer();
  chosen.items.add(new File([csv], file || 'class.csv', { type: 'text/csv' }));
  input.files = chosen.files;
  input.dispatchEvent(new Event('change'));
}

// Builds the live view before `before` and starts the line to the server.
// onMeans hears the class's means and its finished runs' rows whenever
// they change.
export function liveClass(
  key: string,
  before: HTMLElement,
  engine: AnswerEngine,
  onMeans: (m: ClassMeans, rows: ClassRow[]) => void,
): void {
  const panel = el('section', { class: 'panel live-panel', id: 'live-class', 'aria-labelledby': 'live-title' });
  before.before(panel);
  const headers = engine.classLimits().headers;
  let ended = false;
  const link = new TeacherLink(
    `ws://${location.host}/ws`,
    key,
    (c) => {
      view.show(c);
      const rows = finishedRows(c);
      const means = engine.classMeans(rows);
      const shown = (m: number | null) => (m === null ? '–' : m.toFixed(2));
      view.means(
        tr(
          "The class's mean: %1 %2, %3 %4",
          tr('when both move'),
          shown(means.both),
          tr('when one moves'),
          shown(means.one),
        ),
      );
      onMeans(means, rows);
      if (c.ended && !ended) {
        ended = true;
        openInClassTable(c.ended.file, c.ended.csv);
      }
    },
    (s) => view.state(s),
  );
  const view = liveView(panel, [headers[0], headers[1]], (c) => link.send(c));
  link.start();
}
