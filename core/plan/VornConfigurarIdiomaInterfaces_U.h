// Language configuration of a chart of accounts: every account of one plan (standard, company or
// company group) in a grid with a column per language. The process tells its strategies which
// tables and columns its plan kind uses; the factory makes one strategy per step.
#pragma once

#include <QString>
#include <memory>

class TnClientDataSet;
class TnDM;
namespace Nutilform {
class TnTabSheet;
}

// What the grid process gives its strategies.
class IConfigIdiomas
{
public:
    virtual ~IConfigIdiomas() = default;
    virtual QString CampoChave() const = 0;     // plan key column (CODIGOPADRAO, CODIGOEMPRESA, CODIGOPLANOGRUPOEMP)
    virtual QString CampoConta() const = 0;     // account column (CONTACTB, CODIGOCONTAGRUPOEMP)
    virtual QString TabelaIdioma() const = 0;   // the plan's language table
    virtual QString TabelaPlano() const = 0;    // the plan's account table
    virtual TnClientDataSet* PegarDataSetIdiomas() = 0;    // languages cursor (CODIGOIDIOMA, DESCRIDIOMA)
    virtual TnClientDataSet* PegarDataSetTraducao() = 0;   // the grid's dataset
    virtual Nutilform::TnTabSheet* PegarPageIdiomas() = 0;
    virtual TnDM* PegarOwner() = 0;
    virtual void SetTemAlteracao(bool v) = 0;
    // Writes the marked rows and clears the unsaved-changes mark.
    virtual void GravarTraducao() = 0;
};

class ICarregarIdiomas
{
public:
    virtual ~ICarregarIdiomas() = default;
    // The languages cursor; the caller frees it with DestruirSQL.
    virtual TnClientDataSet* Executar() = 0;
};

class ICriarDataSetTraducao
{
public:
    virtual ~ICriarDataSetTraducao() = default;
    // Lays the translation fields out on the process's dataset, empty, and answers it.
    virtual TnClientDataSet* Executar() = 0;
};

class ICarregarDataSetTraducao
{
public:
    virtual ~ICarregarDataSetTraducao() = default;
    // Fills the dataset with the accounts of the plans `filtro` selects.
    virtual void Executar(const QString& filtro) = 0;
};

class IGravarDataSetTraducao
{
public:
    virtual ~IGravarDataSetTraducao() = default;
    // Writes the marked rows in one transaction; the marks go only once it is committed.
    virtual void Executar() = 0;
};

// Fills a language column ("IDIOMA" + code) from the web translator.
class ITraduzirTemos
{
public:
    virtual ~ITraduzirTemos() = default;
    virtual void Executar(const QString& campo) = 0;
};

class ITraduzirTermoSetIdiomaDestino
{
public:
    virtual ~ITraduzirTermoSetIdiomaDestino() = default;
    // The translator's target code ("en") for the next runs.
    virtual ITraduzirTemos& SetIdiomaDestino(const QString& codigo) = 0;
};

class IConfigIdiomaFactory
{
public:
    virtual ~IConfigIdiomaFactory() = default;
    virtual std::shared_ptr<ICarregarIdiomas> CarregarIdiomas(const QString& codigosIdioma) = 0;
    virtual std::shared_ptr<ICriarDataSetTraducao> CriarDataSetTraducao(IConfigIdiomas& config) = 0;
    virtual std::shared_ptr<ICarregarDataSetTraducao> CarregarDataSetTraducao(IConfigIdiomas& config) = 0;
    virtual std::shared_ptr<IGravarDataSetTraducao> GravarDataSetTraducao(IConfigIdiomas& config) = 0;
    virtual std::shared_ptr<ITraduzirTemos> TraduzirContaSelecionada(IConfigIdiomas& config) = 0;
    virtual std::shared_ptr<ITraduzirTemos> TraduzirPlanoContas(IConfigIdiomas& config) = 0;
};

// The translation dataset's field names.
namespace VornConfigIdioma {
inline const QString kAlterado = QStringLiteral("ALTERADO");          // 1 = unsaved changes in the row
inline const QString kTipoConta = QStringLiteral("TIPOCONTA");
inline const QString kClassifConta = QStringLiteral("CLASSIFCONTA");
inline const QString kDescrConta = QStringLiteral("DESCRCONTA");      // classification - description
inline const QString kDescrContaSep = QStringLiteral("DESCRCONTASEP"); // the description sent to the translator
inline const QString kPrefixoIdioma = QStringLiteral("IDIOMA");
inline const QString kSufixoOriginal = QStringLiteral("ORIGINAL");
inline const QString kCodigoIdioma = QStringLiteral("CODIGOIDIOMA");
inline const QString kDescrIdioma = QStringLiteral("DESCRIDIOMA");
inline const QString kSemColunaIdioma = QStringLiteral("Selecione a coluna do idioma que deseja traduzir!");

inline QString CampoIdioma(int codigo) { return kPrefixoIdioma + QString::number(codigo); }
inline QString CampoOriginal(int codigo) { return CampoIdioma(codigo) + kSufixoOriginal; }
// A language column's name (not its loaded-value twin).
inline bool EhCampoIdioma(const QString& campo)
{
    return campo.contains(kPrefixoIdioma, Qt::CaseInsensitive) && !campo.contains(kSufixoOriginal, Qt::CaseInsensitive);
}
} // namespace VornConfigIdioma
