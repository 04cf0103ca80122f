// The window's own actions (main menu, zoom); their handlers come with the link and menu
// actions, this holds the service they use.
export class WindowView {
  constructor(windowService) {
    this.windowService = windowService;
  }
}
