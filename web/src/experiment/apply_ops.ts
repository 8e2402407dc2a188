// The core's control operations applied to the experiment's screen as it
// stands: texts, enabled and shown controls, moved pictures, timers and cues.
import type { Op } from './core';
import type { FocusKeeper } from './focus';
import type { BuiltForm } from './forms';
import { boardPoint, type ControlLayout } from './layout';
import type { CuePlayer } from './sound';
import type { TickTimer } from './timers';

export interface OpTargets {
  form: BuiltForm;
  board: ControlLayout;
  timers: Record<string, TickTimer>;
  player: CuePlayer;
  focus: FocusKeeper;
}

export function applyOps(ops: Op[], to: OpTargets): void {
  for (const op of ops) {
    if (op.kind === 'cue') {
      to.player.play(op.file);
      continue;
    }
    const timer = Object.hasOwn(to.timers, op.control) ? to.timers[op.control] : undefined;
    if (timer) {
      if (op.kind === 'enable' || op.kind === 'disable') timer.setEnabled(op.kind === 'enable');
      continue;
    }
    const el = to.form.elements.get(op.control);
    if (!el) throw new Error(`no element for ${op.control}`);
    switch (op.kind) {
      case 'text':
        el.textContent = op.text;
        break;
      case 'enable':
      case 'disable':
        (el as HTMLButtonElement).disabled = op.kind === 'disable';
        if (op.kind === 'disable') to.focus.passOn(el as HTMLButtonElement);
        break;
      case 'show':
      case 'hide':
        el.hidden = op.kind === 'hide';
        break;
      case 'move': {
        const at = boardPoint(to.board, op.x, op.y);
        el.style.left = `${at.left}px`;
        el.style.top = `${at.top}px`;
        break;
      }
    }
  }
}
