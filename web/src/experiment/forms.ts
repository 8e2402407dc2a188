// Builds a window of the layout table as DOM: one absolutely placed element
// per visible control, inside its container, stacked as the table says.
import dogUrl from '@generated/dog.png';
import momotaroUrl from '@generated/momotaro.png';
import { addTouchPads } from './touch_pads';
import { css, type ControlLayout, type FormLayout, innerSize, layout, pointPx, px } from './layout';

const images: Record<string, { url: string; alt: string }> = {
  dog: { url: dogUrl, alt: '犬' },
  momotaro: { url: momotaroUrl, alt: '桃太郎' },
};

export interface BuiltForm {
  layout: FormLayout;
  root: HTMLElement;
  // The element of every control that has one, by name.
  elements: Map<string, HTMLElement>;
  // The form's buttons in the order keyboard focus takes them.
  buttons: HTMLButtonElement[];
}

const fontFamily = (family: string | null): string | null => {
  if (family === null) return null;
  const faces = layout.substitutes[family] ?? [family];
  return ['Numora Gothic', ...faces].map((f) => `'${f}'`).join(', ') + ', sans-serif';
};

function applyFont(el: HTMLElement, c: ControlLayout): void {
  const family = fontFamily(c.font.family);
  if (family) el.style.fontFamily = family;
  if (c.font.pointSize) el.style.fontSize = `${pointPx(c.font.pointSize)}px`;
  if (c.font.bold) el.style.fontWeight = '700';
}

function place(el: HTMLElement, c: ControlLayout): void {
  el.classList.add('control');
  el.dataset.name = c.name;
  // Whole pixels, rounded as the desktop places its widgets.
  el.style.left = `${Math.round(px(c.left))}px`;
  el.style.top = `${Math.round(px(c.top))}px`;
  el.style.width = `${Math.round(px(c.width))}px`;
  el.style.height = `${Math.round(px(c.height))}px`;
  el.style.zIndex = String(c.z ?? 0);
  if (!c.visible) el.hidden = true;
}

function makeControl(formName: string, c: ControlLayout): HTMLElement | null {
  let el: HTMLElement;
  switch (c.kind) {
    case 'button': {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = c.caption;
      el = b;
      break;
    }
    case 'label': {
      el = document.createElement('div');
      el.classList.add('label', c.alignment);
      el.textContent = c.caption;
      const inner = innerSize(c);
      if (c.alignment === 'centre') el.style.setProperty('--h', `${inner.height}px`);
      if (c.font.stretch !== 100) {
        // The face has no narrow cut; the text is narrowed as drawn.
        el.style.transform = `scaleX(${c.font.stretch / 100})`;
        el.style.transformOrigin = '0 0';
      }
      break;
    }
    case 'pictureBox': {
      if (c.image) {
        const img = document.createElement('img');
        img.src = images[c.image].url;
        img.alt = images[c.image].alt;
        img.draggable = false;
        img.classList.add('walker');
        el = img;
      } else {
        el = document.createElement('div');
        el.classList.add('picture');
      }
      break;
    }
    case 'line': {
      const line = document.createElement('div');
      line.classList.add('control', 'line');
      line.dataset.name = c.name;
      line.setAttribute('aria-hidden', 'true');
      // One pixel wide, both end points drawn, as the desktop draws a line.
      const x1 = Math.round(px(c.left)),
        x2 = Math.round(px(c.x2));
      const y1 = Math.round(px(c.top)),
        y2 = Math.round(px(c.y2));
      line.style.left = `${Math.min(x1, x2)}px`;
      line.style.top = `${Math.min(y1, y2)}px`;
      line.style.width = `${Math.abs(x2 - x1) + 1}px`;
      line.style.height = `${Math.abs(y2 - y1) + 1}px`;
      line.id = `${formName}-${c.name}`;
      return line;
    }
    case 'soundPlayer':
    case 'timer':
      return null; // timers and sound players have nothing to show
  }
  place(el, c);
  // A narrowed label is laid out wider by the same factor, so that it covers
  // its own box once narrowed.
  if (c.kind === 'label' && c.font.stretch !== 100) el.style.width = `${(px(c.width) * 100) / c.font.stretch}px`;
  el.id = `${formName}-${c.name}`;
  applyFont(el, c);
  if (c.foreground) el.style.color = css(c.foreground);
  if (c.background) el.style.background = css(c.background);
  if (c.border !== 'none') el.classList.add(`border-${c.border}`);
  return el;
}

export function buildForm(formLayout: FormLayout): BuiltForm {
  const root = document.createElement('section');
  root.classList.add('form');
  root.id = formLayout.name;
  root.setAttribute('aria-label', formLayout.caption);
  root.style.width = `${px(formLayout.clientWidth)}px`;
  root.style.height = `${px(formLayout.clientHeight)}px`;
  root.style.fontSize = `${pointPx(layout.defaultFont.pointSize)}px`;
  if (formLayout.background) root.style.background = css(formLayout.background);

  const elements = new Map<string, HTMLElement>();
  const containers = new Map<string, HTMLElement>([[formLayout.name, root]]);
  const buttons: { el: HTMLButtonElement; tab: number }[] = [];
  // Focus follows the order of the elements, so controls go in by tab index;
  // what lies above what is their z-index.
  const order = [...formLayout.controls].sort((a, b) => (a.tabIndex ?? 1e9) - (b.tabIndex ?? 1e9));
  for (const c of order) {
    const el = makeControl(formLayout.name, c);
    if (!el) continue;
    elements.set(c.name, el);
    if (c.kind === 'pictureBox' && !c.image) containers.set(c.name, el);
    if (el instanceof HTMLButtonElement) buttons.push({ el, tab: c.tabIndex ?? 0 });
  }
  for (const c of order) {
    const el = elements.get(c.name);
    if (!el) continue;
    const parent = containers.get(c.container);
    if (!parent) throw new Error(`${c.name}: no container ${c.container}`);
    parent.append(el);
  }
  const built = { layout: formLayout, root, elements, buttons: buttons.sort((a, b) => a.tab - b.tab).map((b) => b.el) };
  addTouchPads(built);
  return built;
}

// A text box that prints line by line like the desktop's picture boxes:
// clear, print, font size and colour, which persist between printings.
export class PrintBox {
  private pointSize = layout.defaultFont.pointSize;
  private colour = 'rgb(0, 0, 0)';
  private printTop = 0;

  constructor(readonly el: HTMLElement) {}

  clear(): void {
    this.el.replaceChildren();
    this.printTop = 0;
  }

  setFontPointSize(points: number): void {
    this.pointSize = points;
  }
  setColour(colour: string): void {
    this.colour = colour;
  }

  // One line of the font's size in pixels: 16 for 12 points.
  print(text: string): void {
    const height = Math.round(pointPx(this.pointSize));
    if (text) {
      const line = document.createElement('div');
      line.className = 'print-line';
      line.textContent = text;
      line.style.top = `${this.printTop}px`;
      line.style.fontSize = `${pointPx(this.pointSize)}px`;
      line.style.lineHeight = `${height}px`;
      line.style.color = this.colour;
      this.el.append(line);
    }
    this.printTop += height;
  }
}
