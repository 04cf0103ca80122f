// The window's own actions through the WindowService (menu, help, import, dialogs, clipboard),
// and the zoom of the page body.
export class WindowView {
  constructor(windowService, body = document.body) {
    this.windowService = windowService;
    this.body = body;
  }

  showMainMenu() {
    return this.windowService.showMainMenu();
  }

  showHelp() {
    this.windowService.showHelp();
  }

  showSyntaxReference() {
    this.windowService.showSyntaxReference();
  }

  showImportMarkdown() {
    this.windowService.showImportMarkdown();
  }

  showNewFileInteractive() {
    return this.windowService.newFileInteractive();
  }

  showOpenFilesInteractive() {
    return this.windowService.openFilesInteractive();
  }

  convertClipboardMarkdownToNivra() {
    return this.windowService.convertClipboardMarkdownToNivra();
  }

  // The body is scaled from its top left corner and sized so that, scaled, it fills the window.
  setZoom(scale) {
    const size = `${100 / scale}%`;
    Object.assign(this.body.style, {
      transform: `scale(${scale})`,
      transformOrigin: '0 0',
      width: size,
      height: size,
    });
  }
}
