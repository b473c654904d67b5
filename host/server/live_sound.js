// The live page's synthesiser: turns a reading of the panel (the variometer needle's climb
// rate, the speed command's bars, whether the glider circles), a mode and the pilot's
// settings into a tone, and schedules it on a Web Audio context, live or offline.
// The sound: in climb, beeps that grow higher and faster with the climb; at 0 and in sink
// a continuous tone that falls with the sink; for the speed command, a low continuous
// tone for PULL and beeps for PUSH, higher and faster with more bars.

// The variometer tone as glide computers commonly set it; the page lets the pilot change each.
export const DEFAULT_SETTINGS = Object.freeze({
  volume: 0.5,            // 0 to 1
  muted: false,
  mode: "auto",           // "vario", "speed" or "auto" (the variometer while circling, else the speed command)
  rangeMs: 5,             // the climb and sink where the pitch stops changing, m/s
  sinkHz: 200,            // the pitch at -rangeMs
  zeroHz: 500,            // the pitch at 0
  climbHz: 1500,          // the pitch at +rangeMs
  slowPeriodMs: 600,      // the beep period just above 0
  fastPeriodMs: 150,      // the beep period at +rangeMs
  beepDuty: 2 / 3,        // the share of each period the tone sounds
  deadBand: true,         // silent between the two limits below
  deadBandLowMs: -0.3,
  deadBandHighMs: 0.1,
});

export const MODES = ["vario", "speed", "auto"];

// The speed command's tones by number of bars, 1 to 4: PULL continuous, PUSH beeping.
export const PULL_HZ = [260, 300, 340, 380];
export const PUSH_TONES = [
  { frequencyHz: 650, periodMs: 600 },
  { frequencyHz: 750, periodMs: 450 },
  { frequencyHz: 850, periodMs: 330 },
  { frequencyHz: 950, periodMs: 240 },
];
const PUSH_DUTY = 1 / 2;

// Short enough to follow every frame, long enough that no change clicks.
const RAMP_TIME_CONSTANT_S = 0.004;   // a beep's start and end: 99 % in 20 ms
const GLIDE_TIME_CONSTANT_S = 0.015;  // a change of pitch
const VOLUME_TIME_CONSTANT_S = 0.02;
export const LOOKAHEAD_S = 0.3;       // beeps scheduled this far ahead of the clock
const MIN_PERIOD_MS = 50;             // whatever a setting says: a beep needs its ramps

// What sounds: silent, a continuous tone (periodMs 0) or beeps.
// { audible, frequencyHz, periodMs, duty, source, why }
const silence = (source, why) => ({ audible: false, frequencyHz: 0, periodMs: 0, duty: 0, source, why });

const clamp = (x, low, high) => Math.min(high, Math.max(low, x));

// The variometer's tone for a climb rate in m/s (negative in sink).
export function varioTone(climbMs, settings = DEFAULT_SETTINGS) {
  const s = settings;
  if (typeof climbMs !== "number" || !Number.isFinite(climbMs)) return silence("vario", "no variometer");
  if (s.deadBand && climbMs >= s.deadBandLowMs && climbMs <= s.deadBandHighMs) return silence("vario", "dead band");
  const share = clamp(climbMs / s.rangeMs, -1, 1);
  const frequencyHz = share >= 0 ? s.zeroHz + share * (s.climbHz - s.zeroHz) : s.zeroHz + share * (s.zeroHz - s.sinkHz);
  if (climbMs <= 0) return { audible: true, frequencyHz, periodMs: 0, duty: 1, source: "vario", why: climbMs < 0 ? "sink" : "level" };
  const periodMs = Math.max(MIN_PERIOD_MS, s.slowPeriodMs + share * (s.fastPeriodMs - s.slowPeriodMs));
  return { audible: true, frequencyHz, periodMs, duty: clamp(s.beepDuty, 0.05, 0.95), source: "vario", why: "climb" };
}

// The speed command's tone for its bars as displayed: -4 to -1 PULL, 0 the centre mark,
// 1 to 4 PUSH, null while blank or off.
export function speedCommandTone(bars) {
  if (typeof bars !== "number" || !Number.isFinite(bars)) return silence("speed", "no speed command");
  const count = Math.min(4, Math.round(Math.abs(bars)));
  if (count === 0) return silence("speed", "on speed");
  if (bars < 0) return { audible: true, frequencyHz: PULL_HZ[count - 1], periodMs: 0, duty: 1, source: "speed", why: "pull" };
  const push = PUSH_TONES[count - 1];
  return { audible: true, frequencyHz: push.frequencyHz, periodMs: push.periodMs, duty: PUSH_DUTY, source: "speed", why: "push" };
}

// The tone for a reading { vario_ms, speed_command_bars, circling } in a mode.
export function toneFor(reading, mode, settings = DEFAULT_SETTINGS) {
  const vario = mode === "vario" || (mode === "auto" && reading.circling);
  return vario ? varioTone(reading.vario_ms, settings) : speedCommandTone(reading.speed_command_bars);
}

// Circling, told from the bank the attitude indicator shows: it starts once the bank has
// stayed steeper than CIRCLING_BANK_DEG to either side for HOLD_MS of simulated time, and
// ends once it has stayed shallower than STRAIGHT_BANK_DEG for as long.
export const CIRCLING_BANK_DEG = 25;
export const STRAIGHT_BANK_DEG = 15;
export const CIRCLING_HOLD_MS = 4000;
export class CirclingJudge {
  constructor() { this.circling = false; this.since_ms = null; }
  update(bankDeg, time_ms) {
    if (typeof bankDeg !== "number" || !Number.isFinite(bankDeg)) return this.circling;
    const toward = this.circling ? Math.abs(bankDeg) < STRAIGHT_BANK_DEG : Math.abs(bankDeg) > CIRCLING_BANK_DEG;
    if (!toward) { this.since_ms = null; return this.circling; }
    if (this.since_ms === null || time_ms < this.since_ms) this.since_ms = time_ms;
    if (time_ms - this.since_ms >= CIRCLING_HOLD_MS) { this.circling = !this.circling; this.since_ms = null; }
    return this.circling;
  }
}

const sameKind = (a, b) => a.audible === b.audible && (a.periodMs > 0) === (b.periodMs > 0);

// An oscillator through a beep envelope and a volume to the destination. play() sets the
// tone from a time on: the pitch glides to it, a change between silence, a continuous tone
// and beeps starts the new pattern at once, a new beep rate takes over from the next beep.
// scheduleUntil() lays out the beeps up to a time; the live page calls it on a timer, an
// offline render once for its whole length.
export class Synthesiser {
  constructor(context, destination = context.destination) {
    this.context = context;
    this.oscillator = context.createOscillator();
    this.oscillator.type = "sine";
    this.envelope = context.createGain();
    this.envelope.gain.value = 0;
    this.volume = context.createGain();
    this.volume.gain.value = 0;
    this.oscillator.connect(this.envelope).connect(this.volume).connect(destination);
    this.oscillator.start();
    this.tone = silence("none", "not started");
    this.pitchSet = false;
    this.beepOn = false;
    this.nextEdge_s = Infinity;  // when the envelope next turns on or off
  }

  // The node whose output is the sound, to listen to it.
  get output() { return this.volume; }

  play(reading, mode, settings = DEFAULT_SETTINGS, at_s = this.context.currentTime) {
    this.setVolume(settings, at_s);
    const tone = toneFor(reading, mode, settings);
    if (tone.audible) {
      const frequency = this.oscillator.frequency;
      frequency.cancelScheduledValues(at_s);
      if (this.pitchSet) frequency.setTargetAtTime(tone.frequencyHz, at_s, GLIDE_TIME_CONSTANT_S);
      else frequency.setValueAtTime(tone.frequencyHz, at_s);
      this.pitchSet = true;
    }
    if (!sameKind(tone, this.tone)) {
      this.envelope.gain.cancelScheduledValues(at_s);
      this.beepOn = false;
      this.nextEdge_s = at_s;
    }
    this.tone = tone;
    this.scheduleUntil(at_s + LOOKAHEAD_S);
    return tone;
  }

  setVolume(settings, at_s = this.context.currentTime) {
    const level = settings.muted ? 0 : clamp(settings.volume, 0, 1);
    if (level === this.level) return;
    const first = this.level === undefined;  // the envelope starts silent: no fade needed
    this.level = level;
    this.volume.gain.cancelScheduledValues(at_s);
    if (first) this.volume.gain.setValueAtTime(level, at_s);
    else this.volume.gain.setTargetAtTime(level, at_s, VOLUME_TIME_CONSTANT_S);
  }

  scheduleUntil(until_s) {
    const gain = this.envelope.gain;
    while (this.nextEdge_s < until_s) {
      const t = this.nextEdge_s;
      const tone = this.tone;
      if (!tone.audible || tone.periodMs <= 0) {
        gain.setTargetAtTime(tone.audible ? 1 : 0, t, RAMP_TIME_CONSTANT_S);
        this.beepOn = tone.audible;
        this.nextEdge_s = Infinity;
        break;
      }
      this.beepOn = !this.beepOn;
      gain.setTargetAtTime(this.beepOn ? 1 : 0, t, RAMP_TIME_CONSTANT_S);
      const share = this.beepOn ? tone.duty : 1 - tone.duty;
      this.nextEdge_s = t + share * tone.periodMs / 1000;
    }
  }

  stop() {
    this.oscillator.stop();
    this.oscillator.disconnect();
    this.volume.disconnect();
  }
}
