// The program's entry: the application object, the one window, the message
// loop. The program reads no command line of its own (Qt's own options, such
// as -platform, are still Qt's); where the user names no platform, it asks Qt
// for X before native Wayland (ApplicationArguments).
#include "QuovaraApplication.h"
#include "Unit1.h"
#include "platform/PlatformChoice.h"

int main(int argc, char** argv) {
    ApplicationArguments arguments(argc, argv);
    QuovaraApplication application(arguments.argc(), arguments.argv());
    TForm1 Form1;
    Form1.show();
    application.exec();
    return 0;
}
