// HVQ480L: opens the recorder's page on the cloud portal and quits.
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return 0;
}
