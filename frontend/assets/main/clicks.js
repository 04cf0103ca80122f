// Clicks and double-clicks in the page: links of the rendered content (a part of this document,
// another document, anything else), headings, sections and images.
import { closestAnchor, hasClass, hrefOf, isBlank, isImage, isQueryLink } from '../elements.js';
import { imagePath } from '../elements_shell.js';
import { LISTENERS, inform } from './actions.js';
import { isNivraLink, parseNivraLink, queryOf } from './links.js';

const LINK_FAILED = 'Error opening link.';

function sectionIdOf(target) {
  for (let node = target; node && node.nodeName !== 'BODY'; node = node.parentNode) {
    if (node.nodeName === 'SECTION') {
      return /^\d+$/.test(node.id) ? Number(node.id) : null;
    }
  }
  return null;
}

// The view never navigates: a link is the page's to follow, and the shell's navigation policy
// stays the backstop for anything else.
function stop(event) {
  event.stopPropagation();
  event.preventDefault();
}

export function makeClickHandlers({ system, contentManager, historyController }) {
  const blank = () => inform(system, 'Open Link', 'The link is blank.');

  const handlers = {
    async onDocumentClick(event) {
      system.trace_main_enter(LISTENERS, 'onDocumentClick');
      const anchor = closestAnchor(event.target);
      if (anchor !== null && hasClass(anchor, 'link')) {
        const open = event.shiftKey ? handlers.onOpenLinkInNewWindow : handlers.onOpenLink;
        await open(event, anchor);
        return;
      }
      // An anchor the document's author wrote selects its section like any other content.
      if (anchor !== null) {
        event.preventDefault();
      }
      if (hasClass(event.target, 'heading')) {
        await handlers.onHeadingClick(event);
        return;
      }
      await handlers.onContentClick(event);
      system.trace_main_exit(LISTENERS, 'onDocumentClick');
    },

    async onOpenLink(event, anchor) {
      system.trace_main_enter(LISTENERS, 'onOpenLink');
      stop(event);
      const href = hrefOf(anchor);
      if (isBlank(href)) {
        await blank();
        return;
      }
      try {
        if (isQueryLink(href)) {
          await contentManager.selectInternalLink(anchor.href);
          await historyController.record();
          return;
        }
        if (isNivraLink(href)) {
          await contentManager.openDocumentLink(parseNivraLink(href));
          await historyController.record();
          return;
        }
        await contentManager.openLink(href);
        system.trace_main_exit(LISTENERS, 'onOpenLink');
      } catch (error) {
        system.trace_main_exit_error(LISTENERS, 'onOpenLink', error);
        contentManager.status(LINK_FAILED);
      }
    },

    // Traced as a service, and never recorded in the history: this window stays as it is.
    async onOpenLinkInNewWindow(event, anchor) {
      system.trace_enter(LISTENERS, 'onOpenLinkInNewWindow');
      stop(event);
      const href = hrefOf(anchor);
      if (isBlank(href)) {
        await blank();
        return;
      }
      try {
        if (isQueryLink(href)) {
          const { filter, select } = queryOf(href);
          const current = { id: contentManager.documentId, filter, select };
          await contentManager.openCurrentDocumentInNewWindow(current);
          return;
        }
        if (isNivraLink(href)) {
          await contentManager.openDocumentLinkInNewWindow(parseNivraLink(href));
          return;
        }
        await contentManager.openLink(href);
        system.trace_exit(LISTENERS, 'onOpenLinkInNewWindow');
      } catch (error) {
        system.trace_exit_error(LISTENERS, 'onOpenLinkInNewWindow', error);
        contentManager.status(LINK_FAILED);
      }
    },

    async onHeadingClick(event) {
      system.trace_main_enter(LISTENERS, 'onHeadingClick');
      stop(event);
      const id = Number(event.target.id.slice(0, -2));
      await contentManager.selectHeading(id);
      await historyController.record();
      system.trace_main_exit(LISTENERS, 'onHeadingClick');
    },

    async onContentClick(event) {
      system.trace_main_enter(LISTENERS, 'onContentClick');
      const id = sectionIdOf(event.target);
      if (id !== null) {
        await contentManager.selectContent(id);
        await historyController.record();
      }
      system.trace_main_exit(LISTENERS, 'onContentClick');
    },

    async onDocumentDoubleClick(event) {
      system.trace_main_enter(LISTENERS, 'onDocumentDoubleClick');
      if (isImage(event.target)) {
        await handlers.onOpenImage(event.target);
      }
      system.trace_main_exit(LISTENERS, 'onDocumentDoubleClick');
    },

    // The image's local path, or its address when it is not a local file; nothing without one.
    async onOpenImage(image) {
      system.trace_main_enter(LISTENERS, 'onOpenImage');
      const path = imagePath(image);
      if (path !== null) {
        await contentManager.openLink(path);
      }
      system.trace_main_exit(LISTENERS, 'onOpenImage');
    },
  };
  return handlers;
}
