// The page's logging facade: trace, debug, error and timing lines, all sent through the back
// end's logging commands. Logging never fails its caller.
import { invoke } from '../elements.js';

export class AppSettings {
  constructor({ debug, metrics, trace }) {
    this.debug = debug === true;
    this.metrics = metrics === true;
    this.trace = trace === true;
  }
}

export class SystemService {
  // Sends without waiting; a refused logging line only reaches the console.
  send(operation, command, args) {
    invoke(command, args).catch((error) => console.error(`${operation}() failed:`, error));
  }

  log(message) {
    this.send('log', 'log', { message });
  }

  log_error(message) {
    this.send('log_error', 'log_error', { message });
  }

  log_warning(message) {
    this.send('log_warning', 'log_warning', { message });
  }

  log_trace(message) {
    this.send('log_trace', 'log_trace', { message });
  }

  log_metric(name, durationMs) {
    this.send('log_metric', 'log_metric', { name, durationMs });
  }

  stop_metric(name) {
    this.send('stop_metric', 'stop_metric', { name });
  }

  log_and_clear_metrics() {
    this.send('log_and_clear_metrics', 'log_and_clear_metrics', {});
  }

  async displayVersion() {
    return this.text('display_version');
  }

  async version() {
    return this.text('version');
  }

  async text(command) {
    try {
      return await invoke(command);
    } catch {
      return 'n/a';
    }
  }
}

const SERVICE_ENTER = 'f  >>    ';
const SERVICE_EXIT = 'f  <<    ';
const HANDLER_ENTER = 'f >>>>   ';
const HANDLER_EXIT = 'f <<<<   ';

function withDetail(detail) {
  return detail === undefined || detail === null || detail === '' ? '' : ` ${detail}`;
}

function errorText(error) {
  if (error instanceof Error) {
    return `${error.name}: ${error.message}`;
  }
  return typeof error === 'string' ? error : JSON.stringify(error);
}

function failed(error) {
  return error === undefined ? ' failed' : ` failed: ${errorText(error)}`;
}

export class System {
  constructor(settings, service) {
    this.settings = settings;
    this.service = service;
  }

  get isDebug() {
    return this.settings.debug;
  }

  get isMetrics() {
    return this.settings.metrics;
  }

  get isTrace() {
    return this.settings.trace;
  }

  debug(text) {
    if (this.isDebug) {
      console.log(text);
      this.service.log(text);
    }
  }

  trace(text) {
    if (this.isTrace) {
      console.log(text);
      this.service.log_trace(text);
    }
  }

  trace_enter(service, method, detail) {
    this.trace(`${SERVICE_ENTER}${service}.${method}${withDetail(detail)}`);
  }

  trace_exit(service, method, detail) {
    this.trace(`${SERVICE_EXIT}${service}.${method}${withDetail(detail)}`);
  }

  trace_exit_error(service, method, error) {
    this.failedLine(`${SERVICE_EXIT}${service}.${method}${failed(error)}`);
  }

  trace_main_enter(service, method, detail) {
    this.trace(`${HANDLER_ENTER}${service}.${method}${withDetail(detail)}`);
  }

  trace_main_exit(service, method, detail) {
    this.trace(`${HANDLER_EXIT}${service}.${method}${withDetail(detail)}`);
  }

  trace_main_exit_error(service, method, error) {
    this.failedLine(`${HANDLER_EXIT}${service}.${method}${failed(error)}`);
  }

  failedLine(line) {
    console.log(line);
    if (this.isTrace) {
      this.service.log_trace(line);
    }
  }

  error(text, error) {
    try {
      console.error(text, error);
      const lines = [`Error:   ${text}`];
      if (error instanceof Error) {
        lines.push(`Type:    ${error.constructor.name}`);
        lines.push(`Message: ${error.message}`);
        lines.push(`Stack:   ${error.stack}`);
      }
      if (error !== undefined) {
        lines.push(`Error:   ${JSON.stringify(error)}`);
      }
      for (const line of lines) {
        this.service.log_error(line);
      }
    } catch (failure) {
      console.error(
        'Error in System.error():',
        failure?.constructor?.name,
        failure?.message,
        failure?.stack,
      );
    }
  }

  log_metric(name, durationMs) {
    if (this.isMetrics) {
      const whole = Math.max(0, Math.round(durationMs));
      console.log(`${name.padEnd(20)} ${whole}ms`);
      this.service.log_metric(name, whole);
    }
  }

  log_and_clear_metrics() {
    if (this.isMetrics) {
      this.service.log_and_clear_metrics();
    }
  }

  stop_metric(name) {
    this.service.stop_metric(name);
  }

  version() {
    return this.service.displayVersion();
  }
}

export const SystemFactory = {
  system(settings) {
    return new System(settings, new SystemService());
  },
};
