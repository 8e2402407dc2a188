// An element of the answer page with its attributes and text, in one call.
export function el<K extends keyof HTMLElementTagNameMap>(tag: K, attrs: Record<string, string> = {}, text = '') {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text) e.textContent = text;
  return e;
}

// A handler that awaits, for addEventListener: what fails in it reaches the
// console as a plain handler's exception does, not as an unhandled rejection.
export function handled<A extends unknown[]>(f: (...args: A) => Promise<unknown>): (...args: A) => void {
  return (...args) => {
    f(...args).catch((error: unknown) => console.error(error));
  };
}

// A number with its counter (1 回, 222,926 回, 26.6 %) and a quoted name
// (「１人が動くとき」): pieces of a text no line may break inside.
const keptPieces = /「[^「」]{1,16}」|\d[\d,.]*(?:[ \u00a0]?(?:%|[回秒歩点人倍組つ本分行]))?/gu;

// text as the element's content, each of its numbers with their counters and
// each quoted name in a span that keeps it on one line (class "kept"); the
// element's text stays text, the same characters.
export function setKeptText(e: HTMLElement, text: string): void {
  e.replaceChildren();
  let at = 0;
  for (const m of text.matchAll(keptPieces)) {
    if (m.index > at) e.append(text.slice(at, m.index));
    e.append(el('span', { class: 'kept' }, m[0]));
    at = m.index + m[0].length;
  }
  if (at < text.length) e.append(text.slice(at));
}
