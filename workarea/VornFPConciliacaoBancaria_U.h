// Screen of the bank-reconciliation workspace: the bank statement's lines (left) and the bank
// account's journal entries (right), side by side, each under four balance cards (opening
// balance, debits, credits, closing balance); a double click on an entry opens it.
#pragma once

#include "workarea/IFormConciliacaoBancaria_U.h"

#include "host/framework/NDM_U.h"
#include "host/framework/NDatasource_U.h"
#include "host/framework/NGerentecxGrid_U.h"

#include <array>
#include <memory>

class TnpqPowerParam;
namespace Nutilform {
struct TnClassInfo;
class TnForm;
class TnGrade;
class TnPainel;
class TnRotulo;
}

class TVornFPConciliacaoBancaria : public TnDM, public IFormConciliacaoBancaria
{
public:
    TVornFPConciliacaoBancaria() = default;
    ~TVornFPConciliacaoBancaria() override;
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    // Lays the screen out on the workspace's form (its owner's) and binds the two grids to the
    // datasets the workspace published; a name missing there is refused.
    void Configurar(Nutilform::TnForm* form);
    // The workspace's form configured: the owner hands it over.
    void DepoisConfigurar(Nutilform::TnForm* form) override { Configurar(form); }

    // ---- IFormConciliacaoBancaria
    void SetExibirCategoria(bool exibir) override;
    void SetExtratoBancarioSaldoInicial(double valor) override;
    void SetExtratoBancarioDebito(double valor) override;
    void SetExtratoBancarioCredito(double valor) override;
    void SetExtratoBancarioSaldoFinal(double valor) override;
    void SetLctoContabilSaldoInicial(double valor) override;
    void SetLctoContabilDebito(double valor) override;
    void SetLctoContabilCredito(double valor) override;
    void SetLctoContabilSaldoFinal(double valor) override;
    void FocarPrimeiraColunaLctosContabeis() override;
    void FocarPrimeiraColunaExtratoBancario() override;

    // ---- events of the screen
    void cxGridDBTableViewLctosContabeisCellDblClick();
    void FormResize(int largura);
    void nSplitterGridsMoved(int posicao);

    TnpqPowerParam* FPower = nullptr;
    TnDatasource nDatasourceExtratoBancario;
    TnDatasource nDatasourceLctosContabeis;
    TnGerentecxGrid* GerenteGridExtratoBancario() const { return m_lados[kExtrato].gerente.get(); }
    TnGerentecxGrid* GerenteGridLctosContabeis() const { return m_lados[kLctos].gerente.get(); }

private:
    enum TLadoTela { kExtrato = 0, kLctos = 1 };
    enum TCartao { kSaldoInicial = 0, kDebito, kCredito, kSaldoFinal };
    // One side of the screen: its panel, cards, grid and the grid's manager.
    struct TLado
    {
        Nutilform::TnPainel* painel = nullptr;
        Nutilform::TnPainel* cartoes = nullptr;
        std::array<Nutilform::TnPainel*, 4> cartao{};
        std::array<Nutilform::TnRotulo*, 4> valor{};
        Nutilform::TnGrade* grade = nullptr;
        TnDatasource* datasource = nullptr;
        std::unique_ptr<TnGerentecxGrid> gerente;
    };
    void MontarLado(Nutilform::TnForm* form, TLadoTela lado);
    void CriarGerenteGrid(TLadoTela lado);
    void SetCartao(TLadoTela lado, TCartao cartao, double valor);
    void FocarPrimeiraColuna(TLadoTela lado);
    void AplicarLarguras(int painelExtrato, int cartaoExtrato, int cartaoLctos);
    void Desligar();

    Nutilform::TnForm* m_form = nullptr;
    std::array<TLado, 2> m_lados;
};
