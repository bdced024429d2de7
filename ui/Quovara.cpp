// The program's entry: the application object, the one window, the message
// loop. The program reads no command line of its own (Qt's own options, such
// as -platform, are still Qt's).
#include "QuovaraApplication.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    QuovaraApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    application.exec();
    return 0;
}
