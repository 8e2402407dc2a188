// A run goes on only while its page can be seen. A browser slows the timers
// of a hidden tab to one firing a second or less, and a tablet freezes a page
// it has put away: a run that went on there would not be a 180-s run of a
// step every 0.2 s (a dog moved 64 times in 60 s hidden), and its count would
// be wrong for the class. So the page pauses the run while it is hidden
// rather than flagging it afterwards: the run is still a whole, fair run when
// the student comes back, nobody has to run it again, and nothing the form
// does while it is seen changes. The time hidden is taken out of the clock
// the core reads, so that the elapsed read-out and the end of the run count
// only the time the run was seen; the timers keep their rhythm, each
// resuming with the part of its interval that was left.
import { timeOfDay } from './core';
import type { TickTimer } from './timers';

const kSecondsPerDay = 24 * 60 * 60;

export class HiddenPause {
  private hiddenSince: number | null = null;
  private offset = 0; // seconds hidden during runs, taken out of the clock
  private paused: TickTimer[] = [];
  private timers: TickTimer[] = [];
  private onResumed: (seconds: number) => void = () => {};

  // From now on pauses the runs of timers while the page is hidden;
  // onResumed is told the whole seconds a run was paused, once it goes on.
  watch(timers: TickTimer[], onResumed: (seconds: number) => void): void {
    this.timers = timers;
    this.onResumed = onResumed;
    document.addEventListener('visibilitychange', () => this.changed());
  }

  // The clock the core reads: the time of day less the time runs were hidden,
  // kept within the day as the core's own clock is.
  readonly clock = (): number => {
    const t = timeOfDay() - this.offset;
    return ((t % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  };

  private changed(): void {
    const now = performance.now();
    if (document.visibilityState === 'hidden') {
      if (this.hiddenSince !== null) return;
      this.paused = this.timers.filter((t) => t.isEnabled);
      if (this.paused.length === 0) return;
      this.hiddenSince = now;
      for (const t of this.paused) t.pause();
      return;
    }
    if (this.hiddenSince === null) return;
    const seconds = (now - this.hiddenSince) / 1000;
    this.hiddenSince = null;
    this.offset += seconds;
    for (const t of this.paused) t.resume();
    this.paused = [];
    this.onResumed(Math.round(seconds));
  }
}
