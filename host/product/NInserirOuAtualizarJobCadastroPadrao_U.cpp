// Standard register jobs of the host.
#include "host/product/NInserirOuAtualizarJobCadastroPadrao_U.h"

void TnInserirOuAtualizarJobCadastroPadrao::Executar(QObject*) {}
