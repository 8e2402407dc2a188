// The map: every start of the dog for Momotaro's place, as the engine
// describes it (shade, letters, the dog's cell, colour bar, legend). A click
// moves the dog to the cell the engine finds under it; the arrow keys move
// the dog from cell to cell.
import { arrowMove, type Point } from './board';
import { chartPlace } from './chart_place';
import { el } from '../shared/dom';
import type { MapFigures } from './engine';
import { tr } from '../shared/texts';

// The map panel: dog() is the dog's point, choose moves the dog; show(m)
// draws a newly computed map.
export function mapPanel(panel: HTMLElement, dog: () => Point, choose: (p: Point) => void) {
  panel.append(el('h2', { id: 'map-title' }, tr('The map')));
  const box = el('div', {
    class: 'chart map-chart',
    tabindex: '0',
    role: 'group',
    'aria-labelledby': 'map-title',
    'aria-describedby': 'map-help',
  });
  panel.append(
    box,
    el(
      'p',
      { class: 'map-help', id: 'map-help' },
      tr(
        'Each cell is a starting point of the dog; M is Momotaro\'s. The shade compares one run (180 s): blue where "when both move" meets more often, orange where "when one moves" does; the darker, the more. The letter compares one step: the mode that needs fewer steps to the first meeting, B when both move, W when one moves, = about as many. Click a cell to move the dog there.',
      ),
    ),
  );
  let figures: MapFigures | undefined;
  let kept: MapFigures | undefined;
  const map = chartPlace(
    box,
    'map',
    (width, fontSize) => width + fontSize * 6,
    (engine, size) => {
      if (!figures) return undefined;
      if (kept !== figures) engine.keepMap(figures);
      kept = figures;
      return engine.chartMap(figures.momo, dog(), size);
    },
  );
  box.addEventListener('click', (e) => {
    const svg = map.svg();
    const at = svg?.getScreenCTM();
    if (!svg || !at || !figures || !kept) return;
    const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(at.inverse());
    const cell = map.engine()?.chartMapPoint(p.x, p.y);
    if (cell && !(cell[0] === figures.momo[0] && cell[1] === figures.momo[1])) choose(cell);
  });
  box.addEventListener('keydown', (e) => {
    const to = arrowMove(e.key, dog());
    if (!to) return;
    e.preventDefault();
    choose(to);
  });
  return {
    map,
    show(m: MapFigures) {
      figures = m;
      map.redraw();
      document.body.dataset.map = String(m.momo);
    },
  };
}
