// The handout the page prints: the engine's one-page description, the same
// the lab's PDF paints, from the page's figures, the class's rows and its
// own words; drawn just before the browser prints, in a box that only the
// print shows.
import { charts } from './chart_place';
import { el } from '../shared/dom';
import type { AnswerFigures, ClassRow, HandoutFigures, PairedShare } from './engine';
import { linkOf, sentenceOf } from './figures';
import { tr } from '../shared/texts';
import { today } from './class/class_info';
import type { ClassInfo } from './class/kept_doc';

// A4 less the print's 15-mm margins, in CSS pixels (96 to the inch), and
// 10-point type.
const kPage = { width: Math.floor((180 / 25.4) * 96), height: Math.floor((267 / 25.4) * 96), fontSize: 40 / 3 };

export interface HandoutSources {
  figures(): AnswerFigures | undefined;
  share(): PairedShare | undefined;
  rows(): ClassRow[];
  // The class's name and day as its results name them; null: none set.
  classInfo(): ClassInfo | null;
}

// What heads the handout: the class's name and its day, or today (as the engine says).
export interface HandoutClass {
  name: string;
  month: number; // 0: no date
  day: number;
}

// The class and its day, a line to write on for what is not known.
function classAndDate(c: HandoutClass): string {
  const blank = '＿＿＿＿';
  return tr('Class %1   %2', c.name || blank, c.month ? tr('%1/%2', String(c.month), String(c.day)) : blank);
}

export function handoutFigures(
  f: AnswerFigures,
  share: PairedShare | undefined,
  rows: ClassRow[],
  heading: HandoutClass,
): HandoutFigures {
  const fixed = (v: number, d: number) => v.toFixed(d);
  const counted = rows.some(([b, o]) => b !== null || o !== null);
  return {
    title: tr('The meeting experiment — the answer'),
    classAndDate: classAndDate(heading),
    nameLabel: tr('Name'),
    points: tr('Starting points: Momotaro (%1, %2), the dog (%3, %4).', ...[...f.momo, ...f.dog].map(String)),
    bars: [f.both.meetingsPerRun, f.one.meetingsPerRun],
    barsTitle: tr('The answer: expected meetings in one 180-second run'),
    ratio: f.ratio === null ? '' : tr('Searching together meets %1 times as often per run.', fixed(f.ratio, 2)),
    table: [
      ['', tr('when both move'), tr('when one moves')],
      [
        tr('seconds to the first meeting, walking on past 180 s until they meet'),
        fixed(f.both.expectedSecondsToMeet, 1),
        fixed(f.one.expectedSecondsToMeet, 1),
      ],
      [tr('steps to the first meeting'), fixed(f.both.expectedStepsToMeet, 1), fixed(f.one.expectedStepsToMeet, 1)],
      [
        tr('meetings per 1000 steps in the long run'),
        fixed(f.both.meetingsPer1000Steps, 2),
        fixed(f.one.meetingsPer1000Steps, 2),
      ],
    ],
    conclusionTitle: tr('The conclusion'),
    conclusion: sentenceOf(f),
    link: linkOf(f),
    // The class's runs only when there are some: no empty chart.
    ...(counted && share
      ? {
          classRuns: {
            theoryBoth: share.exact.both,
            theoryOne: share.exact.one,
            theoryExact: true,
            expected: [f.both.meetingsPerRun, f.one.meetingsPerRun] as [number, number],
            theoryShare: share.exact.oneAsOftenOrMore,
            rows,
          },
        }
      : {}),
    whyTitle: tr(f.whyTitle),
    why: f.why.map(([heading, body]) => `${tr(heading)} ${tr(body)}`),
    rulesTitle: tr(f.rulesTitle),
    rules: f.rules.map((r) => tr(r)),
    question: tr('Whose side do you take, and why?'),
  };
}

// The box the print shows: drawn whenever its figures change (redraw) and
// again before every print.
export function handoutBox(sources: HandoutSources): { box: HTMLElement; redraw(): void } {
  const box = el('div', { class: 'handout', id: 'handout', 'aria-hidden': 'true' });
  let shown = '';
  const redraw = () => {
    const f = sources.figures();
    const engine = charts.engine;
    if (!engine || !f) return;
    const info = sources.classInfo();
    const heading = engine.className(info?.name ?? '', info?.day ?? '', today()).handout;
    const svg = engine.chartHandout(handoutFigures(f, sources.share(), sources.rows(), heading), kPage);
    if (svg === shown) return;
    shown = svg;
    box.innerHTML = svg;
  };
  window.addEventListener('beforeprint', redraw);
  return { box, redraw };
}
