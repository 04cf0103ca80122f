// The document page's start-up: build the objects, wire the listeners, show the version and
// the window's document, record the first history entry, then emit "main-ready".
import { emit } from '../elements.js';
import { Content } from './content.js';
import { ContentManager } from './content_manager.js';
import { HistoryController, HistoryStack } from './history.js';
import { configure_listeners } from './listeners.js';
import { DocumentsManager, ServiceFactory } from './services.js';
import { Stopwatch } from './stopwatch.js';
import { AppSettings, SystemFactory } from './system.js';
import { ViewFactory } from './view.js';

const PAGE_LOAD = `# Page Load ${'─'.repeat(45)} #`;
const PAGE_LOAD_END = `# Page Load End ${'─'.repeat(41)} #`;

export class Configurator {
  constructor(serviceFactory, system) {
    this.serviceFactory = serviceFactory;
    this.system = system;
    this.documentsManager = new DocumentsManager(serviceFactory.documentsService());
    this.windowContent = null;
  }

  content() {
    this.windowContent ??= new Content(this.serviceFactory, this.system);
    return this.windowContent;
  }

  contentManager(view) {
    return new ContentManager(this.content(), this.documentsManager, view, this.system);
  }

  historyStack() {
    return new HistoryStack();
  }
}

// `init`: the init script's constants (undefined when absent), the page's start time, where
// the page globals go, and optionally the media query and splitter (tests hand in their own).
export async function run(init) {
  try {
    await start(init);
  } catch (error) {
    console.error('Main failed.', error);
  }
}

async function start({ appSettings, documentSettings, pageStartTime, publish = () => {}, matchMedia, Split }) {
  let system;
  let view;
  try {
    // 1. Objects.
    const settings = new AppSettings(appSettings);
    system = SystemFactory.system(settings);
    publish('system', system);
    const serviceFactory = new ServiceFactory(settings.trace, system);
    view = new ViewFactory(serviceFactory, system, { matchMedia, Split }).view();
    publish('view', view);
    const configurator = new Configurator(serviceFactory, system);
    publish('configurator', configurator);
    const documentsManager = configurator.documentsManager;
    publish('documentsManager', documentsManager);
    const contentManager = configurator.contentManager(view);
    publish('contentManager', contentManager);
    const historyController = new HistoryController(configurator.historyStack(), system, contentManager);
    publish('historyController', historyController);
    const total = settings.metrics ? new Stopwatch().start_with(pageStartTime) : undefined;
    if (total) {
      publish('TOTAL', total);
    }

    // 2. Listeners.
    configure_listeners(
      { system, view, documentsManager, contentManager, historyController, publish },
      { matchMedia },
    );

    // 3.-5. Version and the window's document.
    system.trace(PAGE_LOAD);
    await contentManager.showVersion();
    if (documentSettings !== undefined) {
      await contentManager.retrieve(documentSettings, total);
      const errors = documentSettings.state?.errors;
      if (settings.debug && Array.isArray(errors) && errors.length > 0) {
        window.alert(errors.join(','));
      }
    } else {
      contentManager.status('');
    }

    // 6.-8. History, timings.
    await historyController.initialize();
    if (settings.metrics) {
      system.stop_metric('app.start');
    }
    system.log_and_clear_metrics();
    system.trace(PAGE_LOAD_END);
  } catch (error) {
    // Without a System or a View this throws, and the outer guard reports it.
    system.error('Startup error', error);
    view.status(`Startup error: ${error?.message ?? error}`);
  }
  await emit('main-ready').catch((error) => console.error('emit main-ready failed:', error));
}
