// The starting points: the lattice with draggable walkers moved also by the
// arrow keys, and the boxes to type each point in.
import { el } from '../shared/dom';
import { must } from '../shared/must';
import { tr } from '../shared/texts';

export type Point = [number, number];
export type Who = 'momo' | 'dog';
export const both = '#3465a4';
export const waiting = '#e67e22';
const svgNs = 'http://www.w3.org/2000/svg';

export function svg(tag: string, attrs: Record<string, string | number> = {}, text = ''): SVGElement {
  const e = document.createElementNS(svgNs, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text) e.textContent = text;
  return e;
}

const within = (v: number) => Math.min(10, Math.max(0, v));

// The lattice with Momotaro's and the dog's marks on it: the board here, and
// the race's two lanes.
export function latticeBoard(attrs: Record<string, string>) {
  const b = svg('svg', { viewBox: '-0.6 -0.6 11.2 11.2', ...attrs }) as SVGSVGElement;
  for (let i = 0; i <= 10; ++i) {
    b.append(
      svg('line', { x1: 0, y1: i, x2: 10, y2: i, class: 'grid' }),
      svg('line', { x1: i, y1: 0, x2: i, y2: 10, class: 'grid' }),
    );
  }
  const mark = (label: string, colour: string, markAttrs: Record<string, string | number> = {}) => {
    const g = svg('g', { 'data-walker': label, ...markAttrs });
    g.append(
      svg('circle', { r: 0.45, fill: colour }),
      svg('text', { 'text-anchor': 'middle', 'dominant-baseline': 'central', class: 'walker-label' }, label),
    );
    b.append(g);
    return g as SVGGElement;
  };
  return { board: b, mark };
}

// The point the arrow key moves p to, kept on the lattice; undefined for another key.
export function arrowMove(key: string, [x, y]: Point): Point | undefined {
  const moves: Partial<Record<string, Point>> = {
    ArrowLeft: [x - 1, y],
    ArrowRight: [x + 1, y],
    ArrowUp: [x, y - 1],
    ArrowDown: [x, y + 1],
  };
  const to = moves[key];
  return to && [within(to[0]), within(to[1])];
}

// A point's two boxes under a label, each named for itself: the label alone names only the first.
function entry(panel: HTMLElement, label: string, id: string) {
  const box = el('label', { class: 'entry' }, label);
  const input = (axis: string) =>
    el('input', {
      type: 'number',
      min: '0',
      max: '10',
      step: '1',
      id: `${id}-${axis}`,
      inputmode: 'numeric',
      'aria-label': `${label}: ${axis}`,
    });
  const boxes = [input('x'), input('y')] as const;
  box.append(...boxes);
  panel.append(box);
  return boxes;
}

// Full-width digits from a Japanese input method read as their ASCII twins;
// anything but digits (an emptied box, 1e1, あ, which a number box hands over
// as empty) is refused, not read as 0.
function typedPoint(inputs: readonly HTMLInputElement[]): Point | undefined {
  const read = (i: HTMLInputElement) => {
    const text = i.value.trim().replace(/[０-９]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
    return /^[0-9]{1,2}$/.test(text) ? Number(text) : NaN;
  };
  const [x, y] = inputs.map(read);
  return x <= 10 && y <= 10 ? [x, y] : undefined;
}

// The board panel; choose is told each point a walker is moved to, and
// show(momo, dog) puts the marks and the boxes at the points.
export function startingBoard(
  panel: HTMLElement,
  points: () => Record<Who, Point>,
  choose: (who: Who, p: Point) => void,
) {
  panel.append(el('h2', { id: 'board-title' }, tr('Starting points')));
  const { board, mark } = latticeBoard({ class: 'board', role: 'group', 'aria-label': tr('Starting points') });
  const walker = (name: string, label: string, colour: string) =>
    mark(label, colour, {
      class: 'walker',
      tabindex: 0,
      role: 'slider',
      'aria-label': name,
      'aria-valuemin': 0,
      'aria-valuemax': 10,
    });
  const marks = { momo: walker(tr('Momotaro here'), '桃', waiting), dog: walker(tr('The dog here'), '犬', both) };
  panel.append(board);
  // Each walker is taken by a finger anywhere within 22 px of its centre,
  // however small the board is drawn: an unseen disc under its mark.
  const targets = Object.values(marks).map((m) => {
    const t = svg('circle', { r: 0.45, class: 'walker-target' });
    m.prepend(t);
    return t;
  });
  new ResizeObserver(() => {
    // The lattice as drawn: the smaller side holds its 11.2 units.
    const { width, height } = board.getBoundingClientRect();
    const unit = Math.min(width, height) / 11.2;
    const r = unit > 0 ? Math.min(1.5, Math.max(0.45, 22 / unit)) : 0.45;
    for (const t of targets) t.setAttribute('r', String(r));
  }).observe(board);
  const inputs = { momo: entry(panel, tr('Momotaro (x, y)'), 'momo'), dog: entry(panel, tr('The dog (x, y)'), 'dog') };

  const latticePoint = (event: PointerEvent): Point => {
    const p = new DOMPoint(event.clientX, event.clientY).matrixTransform(
      must(board.getScreenCTM(), 'the board on screen').inverse(),
    );
    return [within(Math.round(p.x)), within(Math.round(p.y))];
  };
  for (const who of ['momo', 'dog'] as const) {
    const m = marks[who];
    m.addEventListener('pointerdown', (e) => {
      m.setPointerCapture(e.pointerId);
      e.preventDefault();
    });
    m.addEventListener('pointermove', (e) => {
      if (m.hasPointerCapture(e.pointerId)) choose(who, latticePoint(e));
    });
    m.addEventListener('keydown', (e) => {
      const to = arrowMove(e.key, points()[who]);
      if (!to) return;
      e.preventDefault();
      choose(who, to);
    });
    for (const input of inputs[who]) {
      input.addEventListener('change', () => {
        const p = typedPoint(inputs[who]);
        if (p) choose(who, p);
        else show(); // refused: the boxes show the points again
      });
    }
  }
  function show() {
    for (const who of ['momo', 'dog'] as const) {
      const p = points()[who];
      marks[who].setAttribute('transform', `translate(${p[0]} ${p[1]})`);
      marks[who].setAttribute('aria-valuenow', String(p[0]));
      marks[who].setAttribute('aria-valuetext', `(${p[0]}, ${p[1]})`);
      [inputs[who][0].value, inputs[who][1].value] = p.map(String);
    }
  }
  return { show };
}
