// The page: the experiment's two screens, driven by the core. Clicks and
// ticks go to the core; what it hands back (control operations) is applied
// to the page as it stands. No rule of the experiment lives here.
import '../shared/font.css';
import './style.css';

import wasmUrl from '@generated/numora.wasm?url';
import { answerScreen } from './answer_screen';
import { applyOps } from './apply_ops';
import { arrange as arrangeStage } from './arrange';
import { Core, type Op } from './core';
import { inputBox, quitQuestion } from './dialogs';
import { EndedPage } from './ended';
import { buildExtras, type Extras } from './extras';
import { FocusKeeper } from './focus';
import { HiddenPause } from './hidden_pause';
import { type BuiltForm, buildForm } from './forms';
import { control, form } from './layout';
import { audio, cueLog, CuePlayer, unlockAudio } from './sound';
import { TickTimer } from './timers';
import { moduleBytes } from '../shared/wasm';
import { tr } from '../shared/texts';
import { must } from '../shared/must';
import { keepOffline } from '../shared/offline';
import { classPanel, classServerHere, type ClassPanel } from '../class/class_panel';
import { loadJoined, tokenInAddress } from '../class/membership';
import { printProblem, problemBoxes } from './problem';
import { pageAnswerGate } from './reveal';

const stage = must(document.getElementById('stage'), '#stage');

async function loadCore(clock: () => number): Promise<Core> {
  return Core.instantiate(await moduleBytes(wasmUrl), clock);
}

const arrange = (shown: BuiltForm, extras: Extras) => arrangeStage(stage, shown, extras);

async function main(): Promise<void> {
  // The core is fetched and compiled while both screens are built, off the
  // page; they go on the page once the core can set them up.
  const pause = new HiddenPause();
  const coreLoading = loadCore(pause.clock);
  const form1 = buildForm(form('Form1'));
  const form2 = buildForm(form('Form2'));
  form2.root.hidden = true;
  let shown = form1;

  const player1 = new CuePlayer('Form1');
  const player2 = new CuePlayer('Form2');
  const board = control(form1.layout, 'Picture1');
  const boxes = problemBoxes(form2);

  const count = must(form1.elements.get('Label3'), 'Label3');
  count.setAttribute('role', 'status');
  count.setAttribute('aria-live', 'polite');
  count.setAttribute('aria-label', tr('Meeting count'));

  const core = await coreLoading;
  performance.mark('numora-core');
  stage.append(form1.root, form2.root);

  const timers: Record<string, TickTimer> = {
    Timer1: new TickTimer('Timer1', control(form1.layout, 'Timer1').intervalMs, () => apply(core.tick(1))),
    Timer2: new TickTimer('Timer2', control(form1.layout, 'Timer2').intervalMs, () => apply(core.tick(2))),
  };

  const extras = buildExtras(core.runRecordHeader(), () => arrange(shown, extras));
  document.body.append(extras.root);
  pause.watch(Object.values(timers), (seconds) =>
    extras.say(tr('The run was paused for %1 s while this page was hidden.', String(seconds))),
  );
  // The way to the answer, as the teacher decided: hidden on the students'
  // devices until the class's runs are in, when the teacher asks for that.
  const gate = pageAnswerGate();
  extras.setAnswer(gate.state());
  gate.onChange((state) => extras.setAnswer(state));

  // On a class server the page hands in every run to the class (see class/).
  let inClass: ClassPanel | null = null;
  const joinClass = () => {
    inClass = classPanel(core.runRecordHeader());
    extras.addPanel(inClass.button, inClass.panel, inClass.status);
    if (inClass.fromQrCode) extras.open(inClass.panel);
  };
  if (tokenInAddress() || loadJoined()) joinClass();
  else void classServerHere().then((here) => here && joinClass());

  const focus = new FocusKeeper([form1, form2], form1);
  function restoreFocus(): void {
    if (!ended) focus.restore(shown, stage);
  }

  function apply(ops: Op[]): void {
    applyOps(ops, { form: form1, board, timers, player: player1, focus });
    const record = core.takeRunRecord();
    if (record !== null) {
      extras.addRunRecord(record);
      inClass?.handIn(record, core.runTrace() ?? '');
    }
    const mode = core.runMode();
    // A new run clears the news of the last one's pause.
    if (mode?.state === 'placed') extras.say('');
    extras.setRunMode(mode);
    restoreFocus();
  }

  function showForm(next: BuiltForm): void {
    shown.root.hidden = true;
    next.root.hidden = false;
    shown = next;
    document.title = next.layout.caption;
    arrange(next, extras);
    focus.focus(next);
  }

  let ended = false;
  const endedPage = new EndedPage();
  async function askToQuit(): Promise<void> {
    if (await quitQuestion()) endProgram();
    else restoreFocus();
  }

  // The browser's form of ending the program: every timer stops, both screens
  // and the additions go, and the ended page comes in their place.
  function endProgram(): void {
    ended = true;
    endedPage.takeSize(shown.root);
    for (const t of Object.values(timers)) t.setEnabled(false);
    stage.replaceChildren();
    stage.style.transform = '';
    extras.root.remove();
    delete document.documentElement.dataset.extras;
    endedPage.show();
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
    restoreFocus();
  }

  const on = (f: BuiltForm, name: string, handler: () => void) =>
    must(f.elements.get(name), name).addEventListener('click', handler);

  on(form1, 'Command1', () => {
    player1.play('endpinpon.wav');
    void askToQuit();
  });
  on(form1, 'Command2', () => void enter(1));
  on(form1, 'Command3', () => void enter(-1));
  on(form1, 'Command4', () => apply(core.stop()));
  on(form1, 'Command5', () => apply(core.start()));
  on(form1, 'Command6', () => {
    player1.play('pinpon.wav');
    showForm(form2);
    printProblem(boxes);
  });
  on(form2, 'Command1', () => {
    player2.play('endpinpon.wav');
    void askToQuit();
  });
  on(form2, 'Command2', () => {
    player2.play('pinpon.wav');
    showForm(form1);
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
  arrange(form1, extras);
  // As the desktop window opens: the first button in focus order has the focus.
  form1.buttons[0]?.focus();
  window.addEventListener('resize', () => {
    if (ended) endedPage.fit();
    else if (!stage.hidden) arrange(shown, extras);
  });
  // The answer is a screen of the same page, so that a run goes on while it
  // is shown and is there as it was on the way back.
  answerScreen([stage, extras.root], gate, () => {
    if (ended) return;
    document.title = shown.layout.caption;
    arrange(shown, extras);
    focus.focus(shown);
  });
  document.documentElement.dataset.ready = 'true';
  performance.mark('numora-ready');

  // For the tests and the measurements: the timers' figures and the cues.
  // The answer's gate is also where a class server's connection decides.
  Object.assign(window, { numora: { timers, cueLog, audio, answerGate: gate } });
}

keepOffline();

void main();
