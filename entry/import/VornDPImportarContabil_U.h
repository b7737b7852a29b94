// Import of journal entries, and optionally their managerial (cost-centre) rows, from a text
// file described by import layouts (".nli"): every record becomes a row of the entry register,
// or of the managerial register under the entry read before it, so each one passes the same
// validation and defaults as a typed one; all or nothing unless errors are permitted.
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

class TnGerenteImportacao;
class TnItemImportacao;
class TVornDMLctoCtb;
class TVornDMLctoGer;

class TVornDPImportarContabil : public TnDMPowerParam
{
public:
    TVornDPImportarContabil();
    ~TVornDPImportarContabil() override;

    static Nutilform::TnClassInfo InfoClasse();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // Imports pArquivo through the layout pLeiauteLcto, and pLeiauteGer when one is given.
    void Executar() override;

private:
    // The whole file through the entry layout alone.
    void ImportarLancamentos(TnGerenteImportacao& gerente, const QString& arquivo, bool permitirErros);
    // Entry records and the managerial records that follow each of them.
    void ImportarComGerencial(TnGerenteImportacao& gerente, const QString& arquivo, bool permitirErros);
    // Handlers given to the import manager.
    void Progresso(qint64 posicao, qint64 total);
    void Mensagem(TnItemImportacao* item, int tipo, const QString& texto);
    void Erro(TnItemImportacao* item, const QString& mensagem, qint64 linha, const QString& campo,
              const QString& textoLinha);
    // Raises "Problema em gravar " + the register of the first item that counted errors.
    static void ConferirErros(TnGerenteImportacao& gerente);

    TnFraProgresso* FProg = nullptr;
    bool FProgIndeterminado = false;
    qint64 FProgPosicao = 0;
};
