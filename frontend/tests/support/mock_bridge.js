// One mock of the shell's bridge for the logic tests: it records every (command, args) in
// order and answers from per-command handlers, which give a value, throw (a rejection), or
// hand out deferred answers that the test settles in any order.

export const LOGGING = new Set([
  'log', 'log_error', 'log_warning', 'log_trace', 'log_metric',
  'event.listen', 'event.unlisten',
]);

export function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export class MockBridge {
  // `elements`: the shared page module whose transport this replaces.
  constructor(elements) {
    this.elements = elements;
    this.calls = [];
    this.handlers = new Map();
    this.pending = new Map();
    elements.setTransport(this);
  }

  // handler(args) gives the value; throwing rejects with what was thrown.
  on(command, handler) {
    this.handlers.set(command, handler);
    return this;
  }

  answer(command, value) {
    return this.on(command, () => value);
  }

  refuse(command, value) {
    return this.on(command, () => {
      throw value;
    });
  }

  // Each call waits for the test: `settle(command)` gives the deferreds in call order.
  hold(command) {
    this.pending.set(command, []);
    return this.on(command, (args) => {
      const answer = deferred();
      answer.args = args;
      this.pending.get(command).push(answer);
      return answer.promise;
    });
  }

  held(command) {
    return this.pending.get(command);
  }

  post({ command, args }) {
    this.calls.push({ command, args });
    const handler = this.handlers.get(command);
    let result;
    try {
      result = handler ? handler(args) : null;
    } catch (error) {
      return Promise.resolve({ ok: false, value: error });
    }
    return Promise.resolve(result).then(
      (value) => ({ ok: true, value: value ?? null }),
      (error) => ({ ok: false, value: error }),
    );
  }

  // The calls without logging and listener registrations.
  commands() {
    return this.calls.filter((call) => !LOGGING.has(call.command));
  }

  names(command) {
    return this.calls.filter((call) => call.command === command);
  }

  messages(command) {
    return this.names(command).map((call) => call.args.message);
  }

  clear() {
    this.calls.length = 0;
  }

  deliver(event, payload) {
    this.elements.dispatch(event, payload);
  }
}

// Lets every queued promise chain run (answers, awaits, trace lines).
export async function flush(rounds = 30) {
  for (let i = 0; i < rounds; i++) {
    await Promise.resolve();
  }
}
