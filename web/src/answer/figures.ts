// The answer: the starting points it is for, the expected values as the
// engine's bar chart, the ratio, how often waiting met as often or more in
// paired runs, the figures in seconds and in steps, the conclusion and why it
// comes out so.
import reachSvg from '../../../docs/reach_middle_corner.svg?raw';
import { chartPlace } from './chart_place';
import { el, setKeptText } from '../shared/dom';
import type { AnswerFigures, PairedShare } from './engine';
import { tr } from '../shared/texts';

const fixed = (v: number, d: number) => v.toFixed(d);

// Why waiting in the middle is easy to reach: the points one step from the
// waiter, 8 in the middle of a board, 3 in a corner. The picture has no
// words; its caption is the page's text.
function reachPicture(): HTMLElement {
  const caption = tr(
    'Waiting in the middle, he can be reached in one step from 8 points; waiting in a corner, from only 3.',
  );
  const figure = el('figure', { class: 'why-picture', id: 'why-picture' });
  const picture = el('div', { class: 'why-drawing', role: 'img', 'aria-label': caption });
  picture.innerHTML = reachSvg;
  figure.append(picture, el('figcaption', { 'aria-hidden': 'true' }, caption));
  return figure;
}

function whyList(f: AnswerFigures, why: HTMLElement) {
  why.replaceChildren(el('h3', { id: 'why-title' }, tr(f.whyTitle)));
  const points = el('ul');
  for (const [heading, body] of f.why) {
    const item = el('li');
    const strong = el('strong');
    setKeptText(strong, tr(heading));
    const rest = el('span');
    setKeptText(rest, tr(body));
    item.append(strong, ' ', rest);
    points.append(item);
  }
  why.append(points, reachPicture());
  // The rules a student needs to say why, beside the reasons.
  why.append(el('h3', { id: 'rules-title' }, tr(f.rulesTitle)));
  const rules = el('ul', { class: 'rules', id: 'rules' });
  for (const rule of f.rules) {
    const item = el('li');
    setKeptText(item, tr(rule));
    rules.append(item);
  }
  why.append(rules);
}

export function linkOf(f: AnswerFigures): string {
  const s = f.sentence;
  return tr(s.link, s.rateBoth, s.stepsInRunBoth, s.perRunBoth, s.rateOne, s.stepsInRunOne, s.perRunOne);
}

// Each measure's long name on a line of its own above its two figures, so
// that on a narrow panel it wraps as a phrase and the modes' names above the
// figures stay whole.
function figureTable(f: AnswerFigures, table: HTMLElement) {
  table.replaceChildren();
  const head = el('thead');
  const names = el('tr');
  names.append(
    el('td'),
    el('th', { scope: 'col' }, tr('when both move')),
    el('th', { scope: 'col' }, tr('when one moves')),
  );
  head.append(names);
  table.append(head);
  for (const [name, a, b] of [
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
  ]) {
    const group = el('tbody');
    const title = el('tr');
    title.append(el('th', { scope: 'rowgroup', colspan: '3' }, name));
    const figures = el('tr');
    figures.append(el('td'), el('td', {}, a), el('td', {}, b));
    group.append(title, figures);
    table.append(group);
  }
}

export function sentenceOf(f: AnswerFigures): string {
  const s = f.sentence;
  return tr(s.join, tr(s.clock, s.secondsBoth, s.secondsOne), tr(s.effort, s.stepsBoth, s.stepsOne), tr(s.place));
}

// The answer panel; show(f) fills it with one pair of points' figures,
// showShare(share) says the paired runs' share, undefined while it is simulated.
export function answerPanel(panel: HTMLElement) {
  panel.append(el('h2', { id: 'answer-title' }, tr('The answer: expected meetings in one 180-second run')));
  // 期待値 is a word a class may not know yet: said once in plain words.
  const gloss = el('p', { class: 'answer-gloss', id: 'answer-gloss' });
  setKeptText(
    gloss,
    tr('The expected value: how many times they meet in one run on average, when the run is repeated many times.'),
  );
  const pointsLine = el('p', { class: 'answer-points', id: 'answer-points' });
  const barsBox = el('div', { class: 'chart bars-chart' });
  const ratioLine = el('p', { class: 'ratio', 'aria-live': 'polite' });
  const shareLine = el('p', { class: 'paired-share', id: 'paired-share', 'aria-live': 'polite' });
  const sentence = el('p', { class: 'sentence', id: 'sentence', 'aria-live': 'polite' }, tr('computing…'));
  const link = el('p', { class: 'per-step-link', id: 'per-step-link' });
  const perStep = el('table', { class: 'per-step', id: 'answer-figures' });
  const why = el('section', { class: 'why', id: 'why', 'aria-labelledby': 'why-title' });
  panel.append(gloss, pointsLine, barsBox, ratioLine, shareLine, perStep, link, sentence, why);

  let shown: AnswerFigures | undefined;
  const bars = chartPlace(
    barsBox,
    'bars',
    (width, fontSize) => Math.min(width * 0.62, fontSize * 16),
    (engine, size) => engine.chartBars(shown?.both.meetingsPerRun ?? NaN, shown?.one.meetingsPerRun ?? NaN, size),
  );
  return {
    bars,
    show(f: AnswerFigures) {
      shown = f;
      bars.redraw();
      setKeptText(
        ratioLine,
        f.ratio === null ? '' : tr('Searching together meets %1 times as often per run.', fixed(f.ratio, 2)),
      );
      pointsLine.textContent = tr(
        'Starting points: Momotaro (%1, %2), the dog (%3, %4).',
        ...[...f.momo, ...f.dog].map(String),
      );
      setKeptText(sentence, sentenceOf(f));
      setKeptText(link, linkOf(f));
      whyList(f, why);
      figureTable(f, perStep);
    },
    showShare(share: PairedShare | undefined) {
      setKeptText(
        shareLine,
        share
          ? tr(
              'Run by run, "when one moves" met as often or more often in %1 % of the pairs of runs (%2 simulated pairs).',
              fixed(100 * share.oneAsOftenOrMore, 1),
              share.pairs.toLocaleString('en-US'), // 3,000: grouped by thousands, as Japanese counts are
            )
          : tr('Simulating pairs of runs…'),
      );
    },
  };
}
