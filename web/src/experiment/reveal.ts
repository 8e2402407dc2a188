// Whether the students' devices show 「答え合わせ」 (the way to the answer)
// yet. The teacher decides, so that a class sees 9.44 against 6.14 only once
// its own runs are in. Without a class server the decision is a setting in
// the site's address the teacher hands out:
//   ?answer=hidden    hidden until the address changes or a class server shows it
//   ?answer=14:30     hidden until 14:30 on the device's clock, then shown on
//                     every device at once
// and without the setting the answer is shown, as before. A class server
// (or anything else that knows the teacher's choice) overrides the address
// with decide(); every listener hears each change at once.

export type AnswerState = { shown: true } | { shown: false; at: string | null };

export interface AnswerGate {
  state(): AnswerState;
  // Calls listener with every change of state, from now on.
  onChange(listener: (state: AnswerState) => void): void;
  // The teacher's choice, from a class server: shown or hidden from now on,
  // whatever the address says.
  decide(shown: boolean): void;
  // Looks at the clock again, for a setting of a time of day.
  check(): void;
}

// The time of day the setting names, as minutes after midnight; null when
// value names none (0:00 to 23:59, with : or ：, half- or full-width digits).
export function revealMinute(value: string): number | null {
  const folded = value.trim().replace(/[０-９：]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
  const m = /^([01]?[0-9]|2[0-3]):([0-5][0-9])$/.exec(folded);
  return m ? Number(m[1]) * 60 + Number(m[2]) : null;
}

// The gate for a page at an address whose query is search; now is the
// device's clock. A value of answer= that is neither hidden nor a time hides
// the answer too: a teacher who asked for it hidden never gets it shown by a
// typing slip.
export function answerGate(search: string, now: () => Date = () => new Date()): AnswerGate {
  const setting = new URLSearchParams(search).get('answer');
  const minute = setting === null ? null : revealMinute(setting);
  let decided: boolean | null = null;
  const listeners: ((s: AnswerState) => void)[] = [];

  const compute = (): AnswerState => {
    if (decided !== null) return decided ? { shown: true } : { shown: false, at: null };
    if (setting === null) return { shown: true };
    if (minute === null) return { shown: false, at: null };
    const d = now();
    if (d.getHours() * 60 + d.getMinutes() >= minute) return { shown: true };
    return { shown: false, at: `${Math.floor(minute / 60)}:${String(minute % 60).padStart(2, '0')}` };
  };
  let current = compute();
  const update = () => {
    const next = compute();
    if (JSON.stringify(next) === JSON.stringify(current)) return;
    current = next;
    for (const l of listeners) l(current);
  };
  return {
    check: update,
    state: () => current,
    onChange: (listener) => void listeners.push(listener),
    decide(shown) {
      decided = shown;
      update();
    },
  };
}

let page: AnswerGate | undefined;
// The gate of this page, from its own address: one for every piece of the
// page (the bar, the answer's screen, a class server's connection).
export function pageAnswerGate(): AnswerGate {
  if (page) return page;
  const gate = answerGate(location.search);
  page = gate;
  // The time is looked at every few seconds rather than waited for once: a
  // tablet put to sleep misses a long timeout, and its clock may be set
  // while the page is open.
  setInterval(() => gate.check(), 5000);
  return gate;
}
