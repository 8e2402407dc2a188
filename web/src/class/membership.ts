// This device in a class: its device id (made once, kept), the class it
// joined (the join token, from the QR code's address or as the server gave it
// for a typed code) and the name it gave, kept across reloads so that a page
// opened again goes on handing in to the same class, and whether the teacher
// had shown the answer, so that a page opened again without its line keeps
// the teacher's choice.
const deviceKey = 'numora-class-device';
const joinedKey = 'numora-class-joined';

export interface Joined {
  token: string;
  name: string;
  answer: boolean; // the teacher has shown the answer to the class
}

// The protocol's forms of a join token and a class code.
export const isJoinToken = (t: string) => /^[a-z2-7]{26}$/.test(t);
export const isClassCode = (c: string) => /^[0-9]{6}$/.test(c);

// 16 random bytes as hex: ids of 32 characters, as the server takes them.
export function randomId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// The device's id; a storage that keeps nothing gives a new one each page.
export function deviceId(): string {
  try {
    const kept = localStorage.getItem(deviceKey);
    if (kept && /^[A-Za-z0-9_-]{16,64}$/.test(kept)) return kept;
    const id = randomId();
    localStorage.setItem(deviceKey, id);
    return id;
  } catch {
    return randomId();
  }
}

export function loadJoined(): Joined | null {
  try {
    const kept = JSON.parse(localStorage.getItem(joinedKey) ?? 'null') as Partial<Joined> | null;
    if (kept && typeof kept.token === 'string' && isJoinToken(kept.token))
      return {
        token: kept.token,
        name: typeof kept.name === 'string' ? kept.name : '',
        answer: kept.answer === true,
      };
  } catch {
    // spoilt or refused: no class
  }
  return null;
}

export function saveJoined(joined: Joined | null): void {
  try {
    if (joined) localStorage.setItem(joinedKey, JSON.stringify(joined));
    else localStorage.removeItem(joinedKey);
  } catch {
    // the class is kept only while the page is open
  }
}

// The join token in the page's address (?join=…), if it carries a valid one.
export function tokenInAddress(href = location.href): string | null {
  const token = new URL(href).searchParams.get('join');
  return token !== null && isJoinToken(token) ? token : null;
}
