// The page: the experiment's two screens, driven by the core. Clicks and
// ticks go to the core; what it hands back (control operations) is applied
// to the page as it stands. No rule of the experiment lives here.
import './font.css';
import './style.css';

import wasmUrl from '../generated/numora.wasm?url';
import { Core, type Op, timeOfDay } from './core';
import { inputBox, quitQuestion } from './dialogs';
import { type BuiltForm, buildForm, PrintBox } from './forms';
import { boardPoint, control, css, form, layout } from './layout';
import { audio, cueLog, CuePlayer, unlockAudio } from './sound';
import { TickTimer } from './timers';
import { moduleBytes } from './wasm';

const stage = document.getElementById('stage')!;

async function loadCore(): Promise<Core> {
  return Core.instantiate(await moduleBytes(wasmUrl));
}

// The whole stage, enlarged or reduced by one factor to fit the viewport,
// centred. At 482 × 375 the main screen fills it pixel for pixel.
function fit(shown: BuiltForm): void {
  const width = shown.root.offsetWidth;
  const height = shown.root.offsetHeight;
  const w = window.innerWidth;
  const h = window.innerHeight;
  const f = Math.min(w / width, h / height);
  const left = Math.max(0, (w - width * f) / 2);
  const top = Math.max(0, (h - height * f) / 2);
  stage.style.transform = `translate(${left}px, ${top}px) scale(${f})`;
}

async function main(): Promise<void> {
  const core = await loadCore();
  const form1 = buildForm(form('Form1'));
  const form2 = buildForm(form('Form2'));
  form2.root.hidden = true;
  stage.append(form1.root, form2.root);
  let shown = form1;

  const player1 = new CuePlayer('Form1');
  const player2 = new CuePlayer('Form2');
  const board = control(form1.layout, 'Picture1');
  const boxes = {
    Picture1: new PrintBox(form2.elements.get('Picture1')!),
    Picture2: new PrintBox(form2.elements.get('Picture2')!),
  };

  const timers: Record<string, TickTimer> = {
    Timer1: new TickTimer('Timer1', control(form1.layout, 'Timer1').intervalMs, () => apply(core.tick(1, timeOfDay()))),
    Timer2: new TickTimer('Timer2', control(form1.layout, 'Timer2').intervalMs, () => apply(core.tick(2, timeOfDay()))),
  };

  const count = form1.elements.get('Label3')!;
  count.setAttribute('role', 'status');
  count.setAttribute('aria-live', 'polite');

  // A button that loses its enabled flag while it has the focus hands the
  // focus on to the next enabled one, as on the desktop; looked at once the
  // whole batch of operations has been applied.
  function keepFocus(b: HTMLButtonElement | null, buttons: HTMLButtonElement[]): void {
    if (!b || !b.disabled) return;
    const i = buttons.indexOf(b);
    for (let k = 1; k <= buttons.length; ++k) {
      const next = buttons[(i + k) % buttons.length];
      if (!next.disabled) {
        next.focus();
        return;
      }
    }
  }

  function apply(ops: Op[]): void {
    const focused = form1.buttons.find((b) => b === document.activeElement) ?? null;
    applyOps(ops);
    if (!form1.root.hidden) keepFocus(focused, form1.buttons);
  }

  function applyOps(ops: Op[]): void {
    for (const op of ops) {
      if (op.kind === 'cue') {
        player1.play(op.file);
        continue;
      }
      const timer = timers[op.control];
      if (timer) {
        if (op.kind === 'enable' || op.kind === 'disable') timer.setEnabled(op.kind === 'enable');
        continue;
      }
      const el = form1.elements.get(op.control);
      if (!el) throw new Error(`no element for ${op.control}`);
      switch (op.kind) {
        case 'text':
          el.textContent = op.text;
          break;
        case 'enable':
        case 'disable':
          (el as HTMLButtonElement).disabled = op.kind === 'disable';
          break;
        case 'show':
        case 'hide':
          el.hidden = op.kind === 'hide';
          break;
        case 'move': {
          const at = boardPoint(board, op.x, op.y);
          el.style.left = `${at.left}px`;
          el.style.top = `${at.top}px`;
          break;
        }
      }
    }
  }

  function showForm(next: BuiltForm): void {
    shown.root.hidden = true;
    next.root.hidden = false;
    shown = next;
    document.title = next.layout.caption;
    fit(next);
  }

  // Form_Activate of the problem screen: clears both boxes and prints the
  // problem text, each line in its colour and size.
  function printProblem(): void {
    boxes.Picture1.clear();
    boxes.Picture2.clear();
    for (const line of layout.problemText) {
      const box = boxes[line.box as keyof typeof boxes];
      if (line.pointSize !== null) box.setFontPointSize(line.pointSize);
      if (line.colour !== null) box.setColour(css(line.colour));
      box.print(line.text);
    }
  }

  let ended = false;
  async function askToQuit(): Promise<void> {
    if (await quitQuestion()) endProgram();
  }

  // The browser's form of ending the program: every timer stops, both screens
  // go, and a plain page says so, with a way to start again.
  function endProgram(): void {
    ended = true;
    for (const t of Object.values(timers)) t.setEnabled(false);
    stage.replaceChildren();
    stage.style.transform = '';
    const page = document.createElement('div');
    page.id = 'ended';
    const text = document.createElement('p');
    text.textContent = 'ヌモラ実験を終了しました。';
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'もう一度始める';
    again.addEventListener('click', () => location.reload());
    page.append(text, again);
    stage.append(page);
    document.title = 'ヌモラ実験（終了）';
    again.focus();
  }

  async function enter(mode: 1 | -1): Promise<void> {
    let step = core.entryBegin(mode);
    apply(step.ops);
    while (step.question !== null) {
      const answer = await inputBox(core.question(step.question));
      if (ended) return;
      step = core.entryAnswer(answer);
      apply(step.ops);
    }
  }

  const on = (f: BuiltForm, name: string, handler: () => void) =>
    f.elements.get(name)!.addEventListener('click', handler);

  on(form1, 'Command1', () => {
    player1.play('endpinpon.wav');
    void askToQuit();
  });
  on(form1, 'Command2', () => void enter(1));
  on(form1, 'Command3', () => void enter(-1));
  on(form1, 'Command4', () => apply(core.stop()));
  on(form1, 'Command5', () => apply(core.start(timeOfDay())));
  on(form1, 'Command6', () => {
    player1.play('pinpon.wav');
    showForm(form2);
    printProblem();
    form2.buttons[0]?.focus();
  });
  on(form2, 'Command1', () => {
    player2.play('endpinpon.wav');
    void askToQuit();
  });
  on(form2, 'Command2', () => {
    player2.play('pinpon.wav');
    showForm(form1);
    form1.buttons.find((b) => !b.disabled)?.focus();
  });

  // Sound is allowed from the first gesture on: the context is made before
  // the gesture's click handler plays its cue. A mouse counts from
  // pointerdown, a finger (iPad) only from pointerup and touchend.
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown', 'click']) {
    window.addEventListener(type, unlockAudio, { capture: true, passive: true });
  }

  const seed = crypto.getRandomValues(new Uint32Array(2));
  apply(core.load(seed[0], seed[1]));
  document.title = form1.layout.caption;
  fit(form1);
  // As the desktop window opens: the first button in focus order has the focus.
  form1.buttons[0]?.focus();
  window.addEventListener('resize', () => {
    if (!ended && !stage.hidden) fit(shown);
  });
  // numora.html holds the answer too, as a screen of its own; the site has
  // its own page for it.
  if (__SINGLE_FILE__) {
    const { answerScreen } = await import('./answer_screen');
    answerScreen(() => {
      if (ended) return;
      document.title = shown.layout.caption;
      fit(shown);
      shown.buttons.find((b) => !b.disabled)?.focus();
    });
  }
  document.documentElement.dataset.ready = 'true';
  performance.mark('numora-ready');

  // For the tests and the measurements: the timers' figures and the cues.
  Object.assign(window, { numora: { timers, cueLog, audio } });
}

if (!__SINGLE_FILE__ && 'serviceWorker' in navigator && location.protocol.startsWith('http')) {
  window.addEventListener('load', () => {
    void navigator.serviceWorker.register('./sw.js').catch(() => {});
  });
}

void main();
